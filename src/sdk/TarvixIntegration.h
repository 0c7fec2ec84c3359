#pragma once
// The SDK's analytics entry point (a component on "TarvixMethods"; its state is static, so the
// game may report before the component exists). Level reports become events in a queue that
// is sent to the analytics platform, in arrival order, once the start-up has finished. Around
// them it keeps a session timer, an ad-interruption timer and a background timer, samples the
// frame rate from a level's start to its end, counts finished levels in "/statsInfo.uid" and
// sends the milestone events.
//
// Nothing these calls throw reaches the caller: a report that fails is logged and lost alone.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/FPS_MeasureTool.h"
#include "sdk/LevelFinishedResult.h"
#include "sdk/TarvixAnalicsEvent.h"
#include "sdk/Timer.h"

namespace bc {

class TarvixIntegration final : public Component {
public:
    static constexpr std::int64_t timeUntilTimerReset = 300;

    static void RaiseLevelStartEvent(const std::string& level_id, bool measureFPS, const std::string& skin,
                                     const std::string& gameType) noexcept;
    static void RaiseLevelFinishedEvent(const std::string& level_id, LevelFinishedResult result,
                                        const std::string& reason, const std::string& enemy,
                                        const std::string& gameType) noexcept;
    // Called when the app moves to the background (true) or comes back (false).
    static void UpdateTimersStateOnPause(bool pause) noexcept;

    static void SdkInitilizeComplete();
    static void OnRecivedRemoteConfig(const std::string& ab_group, int ab_test);
    static void DispatchEventsInQuque();

    static bool SdkInitializedFinished();
    static std::size_t QueuedEvents();
    static FPS_MeasureTool& MeasureTool();
    static Timer& SessionTimer();
    static Timer& AdInterruptionTimer();
    static Timer& BackgroundTimer();
    static TarvixIntegration* Instance();

    // The ad layer's notices (no ads show in this game, so nothing raises them).
    static Event<>& OnAdOpen();
    static Event<>& OnAdClosed();

    // Back to a fresh process: empty queue, not initialised, timers and sampler made anew.
    static void ResetStaticState();

    void Awake() override;
    void OnDestroy() override;

private:
    static void Enqueue(std::unique_ptr<TarvixAnalicsEvent> event);
    static void Dispatch(const TarvixAnalicsEvent& event);
    static void LevelCountEvent();
    static void RaiseInitEvent();
    static void BeginSessionTimer();
    static std::int32_t FinishSessionTimer();
};

}  // namespace bc
