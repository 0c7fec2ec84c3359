#pragma once
// Starts the publisher SDK once per process. Made on an object of the persistent scene (which
// survives scene loads); a second launcher destroys its own object and does nothing more. On
// creation it makes the callbacks hub and the integration, the initialisers and (when the
// settings enable it) the debug console, then runs the start-up as a timed sequence, so the
// game's frames never wait for it:
//   ad mediation (consent requirement) → consent dialogue where it applies → analytics
//   platform → remote configuration → attribution → social SDK → audience network
//   → OnTarvixInitialized → the user record is written.
// A start-up that cannot go on (no ad mediation key, a failing step) stops, says so in the
// log and never claims to have finished.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Connection.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "sdk/AdMediationInitializer.h"
#include "sdk/AnalyticsInitializer.h"
#include "sdk/AttributionInitializer.h"
#include "sdk/ConsentValue.h"
#include "sdk/RemoteConfigInitializer.h"

namespace bc {

class ObjectTemplate;

class TarvixLauncher final : public Component {
public:
    static constexpr const char* ObjectName = "TarvixLauncher";
    static constexpr const char* MethodsObjectName = "TarvixMethods";

    // The live launcher, or null.
    static TarvixLauncher* Instance();
    static Event<>& m_OnTarvixInitialized();
    static Event<std::string, int>& m_OnRemoteConfigRecived();

    std::string UUID() const;
    bool IsFirstLaunch() const;
    bool InitSequenceComplete() const { return m_initSequenceComplete; }
    // The start-up stopped before its end (and will not finish).
    bool InitSequenceStopped() const { return _stopped; }

    AnalyticsInitializer& AnalyticsInit();
    RemoteConfigInitializer& RemoteConfigInit();
    AdMediationInitializer& AdMediationIntegration();
    AttributionInitializer& AttributionInit();

    // The console template (editor value); null: no console.
    const ObjectTemplate* m_consolePrefab = nullptr;

    // Manual start (TarvixManualStart), for settings that ask for it.
    void StartSDK();
    void StartSDK(const std::string& uuid);

    // The app moved to the background (true) or came back; the launcher hears it from the
    // platform (Application::PauseChanged).
    void OnApplicationPause(bool pause);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Forgets the live launcher and the static events' handlers (tests).
    static void ResetStaticState();

private:
    bool CreateInstance();
    void InitiDebugConsole();
    Coroutine AutoStart();
    Coroutine ManualSDKStart(std::string uuid);
    Coroutine InitSequnce(std::string uuid);
    Coroutine InitAnalitics(std::string uuid);
    Coroutine GDRP_ConsentDialogue();
    void InitSocialSDK();
    void InitAudienceAdNetwork();
    void UpdateRemoteConfigVariables(const RemoteConfigInitResult& result);
    void LogCompletion();

    std::unique_ptr<AnalyticsInitializer> analyticsInit;
    std::unique_ptr<RemoteConfigInitializer> remoteConfigInit;
    std::unique_ptr<AdMediationInitializer> adMediationIntegration;
    std::unique_ptr<AttributionInitializer> attributionInitializer;
    bool m_initSequenceComplete = false;
    bool _stopped = false;
    bool _started = false;  // a sequence was started; a second StartSDK is refused
    ConsentValue _consentAnswer = ConsentValue::none;
    Connection _pauseConnection;  // the application's background notices
};

}  // namespace bc
