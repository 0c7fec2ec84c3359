/*
 * Drives the SDK start-up from one live component: Awake claims the static slot, makes the helper
 * objects and initialisers, and either starts AutoStart or leaves the start to StartSDK. Both
 * routes meet in InitSequnce, which awaits its stages in turn, so a later stage can use what an
 * earlier one left behind. m_initSequenceComplete is set after the last stage and tells the outer
 * coroutine to save and report, while _started keeps a second StartSDK from running a parallel
 * sequence. Settings, user record and partner SDKs are process-wide and are reached through static
 * accessors when needed.
 */
#include "sdk/TarvixLauncher.h"

#include <fmt/core.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "partners/PartnerSdks.h"
#include "sdk/ExternalData.h"
#include "sdk/GDPR_screen_handler.h"
#include "sdk/TarvixCallbacks.h"
#include "sdk/TarvixIntegration.h"
#include "sdk/TarvixLogger.h"
#include "sdk/TarvixSettings.h"

namespace bc {
namespace {

Ref<TarvixLauncher>& InstanceRef()
{
    static Ref<TarvixLauncher> instance;
    return instance;
}

// Priority 0 passes the level check at each level of the enum, so start-up milestones and failures
// show even with the quietest setting.
void Suppress(const std::string& text, T_LogType type = T_LogType::Message)
{
    TarvixLogger::LogMessage(text, TarvixLogLevel::Suppress, type);
}

}  // namespace

TarvixLauncher* TarvixLauncher::Instance() { return InstanceRef().Get(); }

Event<>& TarvixLauncher::m_OnTarvixInitialized()
{
    static Event<> event;
    return event;
}

Event<std::string, int>& TarvixLauncher::m_OnRemoteConfigRecived()
{
    static Event<std::string, int> event;
    return event;
}

void TarvixLauncher::ResetStaticState()
{
    InstanceRef().Reset();
    m_OnTarvixInitialized().Clear();
    m_OnRemoteConfigRecived().Clear();
}

std::string TarvixLauncher::UUID() const { return ExternalData::UserData().UUID(); }
bool TarvixLauncher::IsFirstLaunch() const { return ExternalData::IsFirstLaunch(); }

// Built on first request and then kept; the class does not reset the pointer, so the reference
// stays valid as long as the launcher does.
AnalyticsInitializer& TarvixLauncher::AnalyticsInit()
{
    if (!analyticsInit) analyticsInit = std::make_unique<AnalyticsInitializer>();
    return *analyticsInit;
}

RemoteConfigInitializer& TarvixLauncher::RemoteConfigInit()
{
    if (!remoteConfigInit) remoteConfigInit = std::make_unique<RemoteConfigInitializer>();
    return *remoteConfigInit;
}

AdMediationInitializer& TarvixLauncher::AdMediationIntegration()
{
    if (!adMediationIntegration) adMediationIntegration = std::make_unique<AdMediationInitializer>();
    return *adMediationIntegration;
}

AttributionInitializer& TarvixLauncher::AttributionInit()
{
    // The mediation initialiser is made first if it does not exist yet, because this one is
    // constructed from it. It is also declared earlier in the class, so it is destroyed after this
    // one.
    if (!attributionInitializer) attributionInitializer = std::make_unique<AttributionInitializer>(AdMediationIntegration());
    return *attributionInitializer;
}

// ---------------------------------------------------------------------------------------------
// Creation

bool TarvixLauncher::CreateInstance()
{
    // Only a different live launcher makes this one give way; a repeated call from the holder
    // succeeds. Destroy takes the whole game object, not just the component.
    if (TarvixLauncher* live = Instance(); live && live != this) {
        GameObject::Destroy(&gameObject());
        return false;
    }
    InstanceRef() = this;
    return true;
}

void TarvixLauncher::Awake()
{
    SafeCall("publisher SDK start", [this] {
        // A duplicate stops here: its object goes at the end of the frame, and a sequence
        // started on it would resume on a destroyed object.
        if (!CreateInstance()) return;
        if (!scene().FindObjectOfType<TarvixCallbacks>(true))
            scene().CreateGameObject(TarvixCallbacks::ObjectName).AddComponent<TarvixCallbacks>();
        if (!TarvixIntegration::Instance())
            scene().CreateGameObject(MethodsObjectName).AddComponent<TarvixIntegration>();
        // Connected after the duplicate check, so a discarded launcher gets no pause notices from
        // here, and after the integration exists, since the handler calls into it.
        _pauseConnection = Application::PauseChanged().Connect(
            Event<bool>::Handler::Method(this, &TarvixLauncher::OnApplicationPause));
        // Called for their side effect of creating the initialisers. The remote configuration one
        // is left out and comes into being in InitAnalitics.
        AnalyticsInit();
        AdMediationIntegration();
        AttributionInit();
        InitiDebugConsole();
        if (!TarvixSettings::Current().general.m_startSdkManually) {
            // Set before the coroutine starts, so a StartSDK call that arrives while AutoStart
            // waits for its first frame is refused. With a manual start it stays false until
            // StartSDK.
            _started = true;
            StartCoroutine(AutoStart());
        }
    });
}

void TarvixLauncher::Update() { PartnerSdks::Get().Pump(Time::frameCount()); }

void TarvixLauncher::OnDestroy()
{
    // A duplicate is destroyed too, and its OnDestroy must not empty the slot held by the live
    // launcher.
    if (InstanceRef().Get() == this) InstanceRef().Reset();
}

void TarvixLauncher::InitiDebugConsole()
{
    if (TarvixSettings::Current().general.m_enableIngameConsole && m_consolePrefab)
        Instantiate(*m_consolePrefab, transform());
}

void TarvixLauncher::StartSDK() { StartSDK(ExternalData::UserData().UUID()); }

void TarvixLauncher::StartSDK(const std::string& uuid)
{
    if (_started) {
        Log::Warn("the publisher SDK is already starting; StartSDK ignored");
        return;
    }
    _started = true;
    // The sequence runs with the id the record answers, which need not be the one passed in.
    const std::string id = ExternalData::CreateUserDataWithCustomID(uuid).UUID();
    StartCoroutine(ManualSDKStart(id));
}

void TarvixLauncher::LogCompletion()
{
    const AnonymusUserData& user = ExternalData::UserData();
    TarvixLogger::LogMessage("Current custom user_id: " + user.UUID(), TarvixLogLevel::Verbose);
    TarvixLogger::LogMessage(fmt::format("Current consent status: {0}", ConsentValueName(user.ConsentStaus())),
                             TarvixLogLevel::Verbose);
}

// Waits a frame, runs the shared sequence, then logs and saves the user record if the sequence
// reached its end.
Coroutine TarvixLauncher::AutoStart()
{
    // Nothing of the start-up (files, partners) happens inside the launcher's creation.
    co_await NextFrame{};
    const std::string uuid = ExternalData::UserData().UUID();
    if (uuid.empty()) {
        Suppress("Uesr data is NULL! Init aborted!", T_LogType::Error);
        co_return;
    }
    co_await InitSequnce(uuid);
    // InitSequnce also returns normally when it stopped early, so the flag, not the return, tells
    // whether there is anything to save and announce.
    if (!m_initSequenceComplete) co_return;
    LogCompletion();
    ExternalData::SaveAnonUserData();
    Suppress("=========[INIT_SEQUENCE_FULLY_COMPLETE]=========");
}

// Takes the id by value: the coroutine can outlive StartSDK, whose local string is gone by a later
// resume.
Coroutine TarvixLauncher::ManualSDKStart(std::string uuid)
{
    co_await InitSequnce(uuid);
    if (!m_initSequenceComplete) co_return;
    ExternalData::SaveAnonUserData();
    LogCompletion();
    Suppress("=========[INIT_SEQUENCE_FULLY_COMPLETE]=========");
}

// ---------------------------------------------------------------------------------------------
// The start-up sequence

Coroutine TarvixLauncher::InitSequnce(std::string uuid)
{
    Suppress(std::string("==========[Tarvix_sdk_ver: ") + TarvixGeneralSettings::m_sdkVersion + "]==========");
    AdMediationInitializer& adMediation = AdMediationIntegration();
    co_await adMediation.Initilize(uuid);
    if (!adMediation.Configuration()) {
        // Without the configuration there is no consent requirement to act on: stop, and say
        // so, rather than start the analytics without the consent question.
        _stopped = true;
        Suppress("[AdMediation] gave no configuration: the SDK start-up stopped before the consent step",
                 T_LogType::Error);
        co_return;
    }
    const ConsentRequirement requirement = adMediation.Configuration()->consentRequirement;
    TarvixLogger::LogMessage(
        fmt::format("==========[Consent requrment status: {0}]==========", ConsentRequirementName(requirement)),
        TarvixLogLevel::Verbose);
    const TarvixGeneralSettings& general = TarvixSettings::Current().general;
    // The screen must be enabled, and either the requirement is Applies or the override is on.
    // With the override on and the screen enabled the question is asked whatever the requirement;
    // with the screen disabled it is not asked at all.
    if ((requirement == ConsentRequirement::Applies || general.m_overrideGDPR_region) && general.m_enableGDPR_screen) {
        co_await GDRP_ConsentDialogue();
        // Only an acceptance is passed to the mediation partner; a refusal or no answer makes no
        // call here.
        if (_consentAnswer == ConsentValue::accepted) PartnerSdks::Get().adMediation.SetHasUserConsent(true);
    }
    co_await InitAnalitics(uuid);
    // Raised before the flag is set, so a handler running inside Raise still sees
    // InitSequenceComplete() as false.
    m_OnTarvixInitialized().Raise("publisher SDK initialised");
    m_initSequenceComplete = true;
}

// Leaves its result in _consentAnswer for InitSequnce, and a given answer also in the user record,
// so the next start-up can skip the dialogue.
Coroutine TarvixLauncher::GDRP_ConsentDialogue()
{
    TarvixLogger::LogMessage("======[GDPR_DIALOGUIE_CALLED]======", TarvixLogLevel::Verbose);
    AnonymusUserData& user = ExternalData::UserData();
    // A status other than 0 is an earlier answer and is reused without asking. The cast needs
    // ConsentValue's numbers to agree with the 1 (accepted) and 2 (declined) written below.
    if (user.ConsentStaus() != 0) {
        _consentAnswer = static_cast<ConsentValue>(user.ConsentStaus());
        co_return;
    }
    TarvixGeneralSettings& general = TarvixSettings::Current().general;
    if (!general.m_activeGDPR_Preset) general.m_activeGDPR_Preset = general.m_defaultGDPR_Preset;
    const ObjectTemplate* prefab = general.m_activeGDPR_Preset->RelativePrefab();
    if (!prefab) {
        Suppress("the consent dialogue has no template: consent not asked", T_LogType::Error);
        co_return;
    }
    // Copied, so the release after the dialogue matches the stop before it even if the setting
    // changes meanwhile. The wait below counts frames, not seconds, so it does not depend on the
    // time scale.
    const bool pause = general.m_pauseGameOnGDPR;
    if (pause) Time::SetTimeScale(0);
    GameObject& dialogue = Instantiate(*prefab, transform());
    // Held as Refs because the dialogue can be destroyed while this coroutine waits. The handler
    // then tests false, the loop ends and the answer is none.
    const Ref<GameObject> dialogueObject = &dialogue;
    const Ref<GDPR_screen_handler> handler = dialogue.GetComponentInChildren<GDPR_screen_handler>(true);
    // Checked before the first wait, so an answer given as the dialogue opens costs no frame.
    while (handler && handler->GetConsentValue() == ConsentValue::none) co_await NextFrame{};
    const ConsentValue answer = handler ? handler->GetConsentValue() : ConsentValue::none;
    if (answer == ConsentValue::accepted) {
        TarvixLogger::LogMessage("======[CONSENT_RECIVED!_ACTIVATING_ANALITIC_SDK!]======", TarvixLogLevel::Verbose);
        user.UpdateConsentStatus(1);
    } else if (answer == ConsentValue::declined) {
        TarvixLogger::LogMessage("======[CONSENT_REJECTED!_SKIPPING_ANALITIC_SDK!]======", TarvixLogLevel::Verbose);
        user.UpdateConsentStatus(2);
    } else {
        // The record is not updated here, so its status stays 0 and a later start-up can ask
        // again.
        Suppress("the consent dialogue went without an answer", T_LogType::Error);
    }
    if (pause) Time::SetTimeScale(1);
    if (GameObject* object = dialogueObject.Get()) GameObject::Destroy(object);
    _consentAnswer = answer;
}

// Awaits analytics, remote configuration and attribution one after another. Without a remote
// result the A/B values stay as they were and no event is raised, but the later steps still run.
Coroutine TarvixLauncher::InitAnalitics(std::string uuid)
{
    co_await AnalyticsInit().Initilize(uuid);
    RemoteConfigInitializer& remote = RemoteConfigInit();
    co_await remote.Initilize(uuid);
    if (remote.Result()) {
        // Must come before the event, whose arguments are read back from the settings written
        // here.
        UpdateRemoteConfigVariables(*remote.Result());
        const TarvixGeneralSettings& general = TarvixSettings::Current().general;
        m_OnRemoteConfigRecived().Raise("remote configuration received", general.m_AB_group, general.m_AB_test);
    }
    co_await AttributionInit().Initilize(uuid);
    InitSocialSDK();
    InitAudienceAdNetwork();
}

void TarvixLauncher::UpdateRemoteConfigVariables(const RemoteConfigInitResult& result)
{
    TarvixGeneralSettings& general = TarvixSettings::Current().general;
    general.m_AB_group = result.AB_group();
    general.m_AB_test = result.AB_test();
}

void TarvixLauncher::InitSocialSDK()
{
    Suppress("[SocialSDK] activating the app");
    SocialSdk& social = PartnerSdks::Get().social;
    // Activation has to follow initialisation, so the first time it runs from the callback; a
    // later call, as on return from the background, only activates. The callback captures the
    // partner object and not the launcher, so it does not depend on the launcher being alive.
    if (social.IsInitialized()) social.ActivateApp();
    else social.Init([&social] { social.ActivateApp(); });
}

void TarvixLauncher::InitAudienceAdNetwork() { PartnerSdks::Get().audienceNetwork.Initialize(); }

void TarvixLauncher::OnApplicationPause(bool pause)
{
    TarvixIntegration::UpdateTimersStateOnPause(pause);
    // Before the sequence is complete a return to the foreground activates nothing: the consent
    // step may still be open, and InitAnalitics makes this call itself near the end.
    if (!pause && TarvixSettings::Current().general.m_useSocialSdk && m_initSequenceComplete) InitSocialSDK();
}

}  // namespace bc
