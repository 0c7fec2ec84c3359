// The SDK's start-up as a player meets it: through the frames, with the consent dialogue where
// it applies, the answer kept, and every way it can fail said plainly.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/UrlOpener.h"
#include "partners/PartnerSdks.h"
#include "scenes/ui/UiNames.h"
#include "sdk/GDPR_screen_handler.h"
#include "sdk/TarvixIntegration.h"
#include "SdkFixture.h"

namespace bc {
namespace {

// The line logged when the start-up has succeeded. Tests look for its absence as well as its
// presence, so it must match the launcher's text exactly.
constexpr const char* Complete = "=========[INIT_SEQUENCE_FULLY_COMPLETE]=========";

// Finds the consent dialogue afresh on each call, because the object is destroyed after the answer
// and a kept pointer would dangle.
class TarvixLauncherTest : public test::SdkFixture {
protected:
    GameObject* Dialogue() { return engine.scenes().persistentScene().Find(UiNames::ConsentDialogue); }
    // An object whose destruction has been requested can still be found for a while. It counts as
    // gone here, so a closing dialogue is not taken for an open one.
    bool DialogueShown() { return Dialogue() && !Dialogue()->destroyRequested(); }
};

TEST_F(TarvixLauncherTest, AcceptingOnAFirstLaunchStoresTheAnswerAndStartsEveryPartner)
{
    TarvixLauncher& launcher = MakeLauncher();
    // The start-up runs through the frames: nothing waits for it, it is not done at once.
    EXPECT_FALSE(launcher.InitSequenceComplete());
    ASSERT_TRUE(RunUntil([&] { return DialogueShown(); }));
    // The open dialogue stops game time but not the frames, which is why the launcher can go on
    // polling for the answer.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    RunFrames(3);
    EXPECT_FALSE(launcher.InitSequenceComplete());  // waits for the answer

    ASSERT_TRUE(Tap(UiNames::ConsentAcceptButton));
    ASSERT_TRUE(RunUntil([&] { return launcher.InitSequenceComplete(); }, 10));
    // Dialogue() also finds an object that is waiting to be destroyed, so a frame has to pass
    // before it can be expected to return null.
    RunFrames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Dialogue());
    EXPECT_TRUE(PartnerSdks::Get().adMediation.hasUserConsent());
    EXPECT_TRUE(TarvixIntegration::SdkInitializedFinished());
    EXPECT_TRUE(Logged(Complete));
    // Read back from the file and not asked of the launcher, because the file is all that the next
    // launch will have.
    const std::optional<AnonymusUserData> stored = ExternalData::ReadUserDataFromFile();
    ASSERT_TRUE(stored);
    // The stored status is 1 for accepted and 2 for declined; it stays 0 when the question was
    // never put.
    EXPECT_EQ(stored->ConsentStaus(), 1);
    EXPECT_EQ(stored->UUID(), launcher.UUID());
    // The same id has to be in the file, the launcher and the analytics, or reports could not be
    // matched to the player across launches.
    EXPECT_EQ(PartnerSdks::Get().analytics.userId(), stored->UUID());
    for (const char* partner : {"ad_mediation", "analytics_platform", "remote_config", "attribution", "social",
                                "audience_network"})
        EXPECT_FALSE(Outbox(partner).empty()) << partner;
    EXPECT_EQ(LoggedEvents(), std::vector<std::string>{"Init"});

    // The next launch: the same id, the answer known, no dialogue.
    const std::string id = stored->UUID();
    Relaunch();
    logLines.clear();
    TarvixLauncher& second = MakeLauncher();
    // The wait ends at whichever comes first, so an unwanted dialogue fails the next line at once
    // instead of letting the wait run out.
    ASSERT_TRUE(RunUntil([&] { return second.InitSequenceComplete() || DialogueShown(); }));
    EXPECT_FALSE(DialogueShown());
    EXPECT_EQ(second.UUID(), id);
    EXPECT_FALSE(second.IsFirstLaunch());
}

TEST_F(TarvixLauncherTest, TheTermsButtonOpensItsAddressInTheBrowser)
{
    // A small shell script takes the browser's place and writes its first argument, the address,
    // to a file the test can read.
    const std::string recorder = dir.File("browser.sh");
    const std::string record = dir.File("opened.txt");
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record << "'\n";
    // The script is started as a program, so it needs the execute permission, which a newly
    // written file does not have.
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    UrlOpener::SetProgram(recorder);
    MakeLauncher();
    ASSERT_TRUE(RunUntil([&] { return DialogueShown(); }));
    ASSERT_TRUE(Tap(UiNames::ConsentTermsButton));
    std::string opened;
    // The script runs in a process of its own and may not have written yet. Polling allows it 200
    // times 10 ms, about two seconds, and stops as soon as there is text.
    for (int i = 0; i < 200 && opened.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::getline(in, opened);
    }
    UrlOpener::SetProgram("");
    EXPECT_EQ(opened, "https://example.com/t");
    EXPECT_TRUE(DialogueShown());  // a link is no answer
}

TEST_F(TarvixLauncherTest, GoingToTheBackgroundRunsTheBackgroundTimerAndComingBackActivatesAgain)
{
    settings.general.m_useSocialSdk = true;
    // With an answer set beforehand the start-up completes without a tap on the dialogue.
    GDPR_screen_handler::SetAutomaticAnswer(ConsentValue::accepted);
    TarvixLauncher& launcher = MakeLauncher();
    ASSERT_TRUE(RunUntil([&] { return launcher.InitSequenceComplete(); }));
    // Counted after the start-up, which may have activated the partner already. The test is about
    // the one activation added by coming back.
    const int activations = PartnerSdks::Get().social.activations();
    // The two timers change places during the call, with no frame in between: while paused only
    // the background timer counts, after the return only the session timer.
    Application::SetPaused(true);
    EXPECT_TRUE(TarvixIntegration::BackgroundTimer().IsCounting());
    EXPECT_FALSE(TarvixIntegration::SessionTimer().IsCounting());
    Application::SetPaused(false);
    EXPECT_FALSE(TarvixIntegration::BackgroundTimer().IsCounting());
    EXPECT_TRUE(TarvixIntegration::SessionTimer().IsCounting());
    EXPECT_EQ(PartnerSdks::Get().social.activations(), activations + 1);
}

TEST_F(TarvixLauncherTest, DecliningStoresTwoAndTheAnalyticsStillStart)
{
    TarvixLauncher& launcher = MakeLauncher();
    ASSERT_TRUE(RunUntil([&] { return DialogueShown(); }));
    ASSERT_TRUE(Tap(UiNames::ConsentDeclineButton));
    ASSERT_TRUE(RunUntil([&] { return launcher.InitSequenceComplete(); }, 10));
    EXPECT_FALSE(PartnerSdks::Get().adMediation.hasUserConsent());
    // The refusal is passed on to the ad mediation, yet collection by the analytics stays on. The
    // two settings must not be tied together.
    EXPECT_TRUE(PartnerSdks::Get().analytics.collectionEnabled());
    EXPECT_EQ(ExternalData::ReadUserDataFromFile()->ConsentStaus(), 2);
}

// The first three cases each remove one condition for the dialogue. The last keeps a region where
// consent does not apply and sets the override, which brings the dialogue back.
TEST_F(TarvixLauncherTest, NoDialogueWhereConsentDoesNotApplyOrTheScreenIsOff)
{
    const struct {
        const char* what;
        ConsentRequirement requirement;
        bool screen;
        bool override;
        bool dialogue;
    } cases[] = {
        {"does not apply", ConsentRequirement::DoesNotApply, true, false, false},
        {"unknown region", ConsentRequirement::Unknown, true, false, false},
        {"screen off", ConsentRequirement::Applies, false, false, false},
        {"region overridden", ConsentRequirement::DoesNotApply, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Relaunch();
        // Without this the record written by the case before would still be there, and the
        // launcher would not see a first launch.
        std::filesystem::remove(ExternalData::UserFilePath());
        // The settings have to be in place before MakeLauncher(), since the start-up reads them as
        // it runs.
        settings.adMediation.m_consentRequirement = c.requirement;
        settings.general.m_enableGDPR_screen = c.screen;
        settings.general.m_overrideGDPR_region = c.override;
        TarvixLauncher& launcher = MakeLauncher();
        ASSERT_TRUE(RunUntil([&] { return launcher.InitSequenceComplete() || DialogueShown(); }));
        EXPECT_EQ(DialogueShown(), c.dialogue);
        // Where the dialogue is open the start-up is still waiting, so there is no final answer to
        // check yet.
        if (c.dialogue) continue;
        EXPECT_FALSE(PartnerSdks::Get().adMediation.hasUserConsent());
        EXPECT_EQ(ExternalData::ReadUserDataFromFile()->ConsentStaus(), 0);
    }
}

TEST_F(TarvixLauncherTest, AnAutomaticAnswerCostsNoFrameOfStoppedTime)
{
    GDPR_screen_handler::SetAutomaticAnswer(ConsentValue::declined);
    TarvixLauncher& launcher = MakeLauncher();
    bool stopped = false;
    ASSERT_TRUE(RunUntil([&] {
        // The condition is evaluated again and again during the wait, so it also serves as a
        // probe. The flag keeps any zero it sees, even if time has resumed by the end.
        stopped = stopped || Time::timeScale() == 0.0f;
        return launcher.InitSequenceComplete();
    }));
    EXPECT_FALSE(stopped);
    EXPECT_EQ(ExternalData::ReadUserDataFromFile()->ConsentStaus(), 2);
}

TEST_F(TarvixLauncherTest, AnEmptyAdMediationKeyStopsTheStartUpAndSaysSo)
{
    settings.adMediation.m_sdkKey.clear();
    // Raised before there is a launcher, to have a report waiting when the start-up fails.
    TarvixIntegration::RaiseLevelStartEvent("level_1", false, "", "");
    TarvixLauncher& launcher = MakeLauncher();
    // A fixed number of frames, because completion is exactly what must not happen and cannot be
    // waited for.
    RunFrames(30);
    EXPECT_TRUE(launcher.InitSequenceStopped());
    EXPECT_FALSE(launcher.InitSequenceComplete());
    EXPECT_TRUE(Logged("SDK key is not set"));
    EXPECT_FALSE(Logged(Complete));  // a failure is never reported as success
    EXPECT_FALSE(DialogueShown());
    // The start-up stops before it stores anything about the user.
    EXPECT_FALSE(ExternalData::UserFileExists());
    EXPECT_EQ(TarvixIntegration::QueuedEvents(), 1u);  // kept, not lost
}

TEST_F(TarvixLauncherTest, ADuplicateLauncherDestroysItselfAndStartsNothing)
{
    TarvixLauncher& first = MakeLauncher();
    // Ref turns false once its object has been destroyed, so it can be tested after the frame
    // below. A plain reference to the duplicate would dangle there.
    const Ref<TarvixLauncher> second = &MakeLauncher();
    RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(TarvixLauncher::Instance(), &first);
    // The version line is logged once per start, so counting it shows how many launchers really
    // began.
    int starts = 0;
    for (const std::string& line : logLines) starts += line.find("Tarvix_sdk_ver") != std::string::npos;
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(engine.scenes().persistentScene().FindObjectsOfType<TarvixIntegration>(true).size(), 1u);
    GDPR_screen_handler::SetAutomaticAnswer(ConsentValue::accepted);
    // The surviving launcher must still work: it gets as far as the dialogue or to the end.
    ASSERT_TRUE(RunUntil([&] { return DialogueShown() || first.InitSequenceComplete(); }));
}

TEST_F(TarvixLauncherTest, ManualStartWaitsForTheGameAndAStoredIdWins)
{
    settings.general.m_startSdkManually = true;
    // Consent is switched off as a topic, so that no dialogue holds up the start once the game
    // asks for it.
    settings.adMediation.m_consentRequirement = ConsentRequirement::DoesNotApply;
    TarvixLauncher& launcher = MakeLauncher();
    RunFrames(10);
    // The version line belongs to the beginning of the start-up; its absence after ten frames
    // shows that nothing has begun.
    EXPECT_FALSE(Logged("Tarvix_sdk_ver"));
    launcher.StartSDK("custom-id");
    ASSERT_TRUE(RunUntil([&] { return launcher.InitSequenceComplete(); }));
    EXPECT_EQ(ExternalData::ReadUserDataFromFile()->UUID(), "custom-id");

    Relaunch();
    TarvixLauncher& next = MakeLauncher();
    // A different id on a later launch must not replace the stored one, or the player would turn
    // into a new user. The refusal is logged inside this call, before a frame has run.
    next.StartSDK("another-id");
    EXPECT_TRUE(Logged("UserDataFile Alredy Exist!"));
    ASSERT_TRUE(RunUntil([&] { return next.InitSequenceComplete(); }));
    EXPECT_EQ(next.UUID(), "custom-id");
}

}  // namespace
}  // namespace bc
