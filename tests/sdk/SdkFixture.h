#pragma once
// The publisher SDK in a fresh process state: an engine with its persistent scene, a data folder
// of its own for the records and the partners' outbox, an in-memory preference store, settings
// that start the SDK the way the shipped ones do, and the log captured.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/files/Paths.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIRegistry.h"
#include "partners/PartnerCallLog.h"
#include "scenes/sdk/ConsentDialogueTemplate.h"
#include "sdk/ExternalData.h"
#include "sdk/TarvixLauncher.h"
#include "sdk/TarvixSdkState.h"
#include "sdk/TarvixSettings.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace bc::test {

class SdkFixture : public EngineFixture {
protected:
    SdkFixture()
    {
        TarvixSdkState::Reset();
        Paths::SetPersistentDataPath(dir.path());
        PartnerCallLog::SetDataDirectory(dir.path());
        settings.adMediation.m_sdkKey = "test-key";
        settings.adMediation.m_consentRequirement = ConsentRequirement::Applies;
        settings.general.m_tarvixEventsLogLevel = TarvixLogLevel::Verbose;
        settings.general.m_defaultGDPR_Preset.m_texts = {"Privacy", "A message", "Accept", "Decline",
                                                         "Terms",   "Privacy",   "https://example.com/t",
                                                         "https://example.com/p"};
        settings.general.m_defaultGDPR_Preset.m_prefab = &dialogue;
        TarvixSettings::SetResource(&settings);
        Log::SetCapture(
            [](LogLevel, std::string_view line, void* user) {
                static_cast<std::vector<std::string>*>(user)->emplace_back(line);
            },
            &logLines);
    }
    ~SdkFixture() override
    {
        Log::SetCapture(nullptr, nullptr);
        engine.scenes().UnloadAll();
        TarvixSdkState::Reset();
        Paths::SetPersistentDataPath("");
        PartnerCallLog::SetDataDirectory("");
        Time::SetTimeScale(1);
    }

    // A launcher on the persistent scene, as the game makes it.
    TarvixLauncher& MakeLauncher()
    {
        Scene& persistent = engine.scenes().persistentScene();
        Scene::BuildScope scope(persistent);
        return persistent.CreateGameObject(TarvixLauncher::ObjectName).AddComponent<TarvixLauncher>();
    }

    // The next process on the same device: everything in memory forgotten, the files kept.
    void Relaunch()
    {
        engine.scenes().persistentScene().Clear();
        TarvixSdkState::Reset();
        TarvixSettings::SetResource(&settings);
    }

    // Runs frames until `done` or `limit` frames have passed; true when done.
    template <class F>
    bool RunUntil(F&& done, int limit = 120)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }

    // Presses and releases the named button where it shows, as a player's finger would.
    bool Tap(const std::string& name)
    {
        for (const UIPlacement& p : UIRegistry::DrawOrder(engine.scenes())) {
            if (p.element->gameObject().name() != name) continue;
            const Vector2 centre = p.rect.min + p.rect.size * 0.5f;
            input.Press(centre);
            RunFrames(1);
            input.Release(centre);
            RunFrames(1);
            return true;
        }
        return false;
    }

    bool Logged(std::string_view text) const
    {
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    // The calls a partner stand-in recorded, in order.
    std::vector<nlohmann::json> Outbox(const std::string& partner) const
    {
        std::vector<nlohmann::json> calls;
        std::ifstream in(PartnerCallLog::OutboxPath(dir.path(), partner));
        for (std::string line; std::getline(in, line);) calls.push_back(nlohmann::json::parse(line));
        return calls;
    }
    // The analytics platform's logged events by name, in order.
    std::vector<std::string> LoggedEvents() const
    {
        std::vector<std::string> names;
        for (const nlohmann::json& call : Outbox("analytics_platform"))
            if (call["name"] == "LogEvent") names.push_back(call["parameters"][0]["value"]);
        return names;
    }
    // The parameters of the n-th logged event called `name`, by parameter name.
    nlohmann::json EventParameters(const std::string& name, int n = 0) const
    {
        for (const nlohmann::json& call : Outbox("analytics_platform")) {
            if (call["name"] != "LogEvent" || call["parameters"][0]["value"] != name || n-- > 0) continue;
            nlohmann::json byName = nlohmann::json::object();
            for (std::size_t i = 1; i < call["parameters"].size(); ++i)
                byName[call["parameters"][i]["name"].get<std::string>()] = call["parameters"][i];
            return byName;
        }
        return nullptr;
    }

    TempDir dir;
    MemoryPreferenceStore store;
    PlayerPrefs::Scope prefs{store};
    ConsentDialogueTemplate dialogue{{"Privacy", "A message", "Accept", "Decline", "Terms", "Privacy",
                                      "https://example.com/t", "https://example.com/p"}};
    TarvixSettings settings;
    std::vector<std::string> logLines;
};

}  // namespace bc::test
