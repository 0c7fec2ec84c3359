/*
 * Builds analytics events from level reports and sends them through one queue. A report copies the
 * timer readings into its parameters at once, is queued and triggers DispatchEventsInQuque, which
 * leaves everything waiting until SdkInitilizeComplete has set the finished flag. All state sits
 * in one static State reached through S(). Level start and level finish work as a pair: each
 * closes the session timer and begins it anew, and the frame sampling one starts is ended by the
 * other. Remote configuration and background changes arrive separately and touch user properties
 * and timers.
 */
#include "sdk/TarvixIntegration.h"

#include <fmt/core.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/prefs/PlayerPrefs.h"
#include "partners/PartnerSdks.h"
#include "sdk/DeviceInfo.h"
#include "sdk/ExternalData.h"
#include "sdk/TarvixCallbacks.h"
#include "sdk/TarvixLauncher.h"
#include "sdk/TarvixLogger.h"
#include "sdk/TarvixSettings.h"
#include "sdk/TimeUtils.h"

namespace bc {
namespace {

// The timers and the sampler stay null until their accessors are first called. The two connections
// tie the ad events of this same struct to the ad-interruption timer.
struct State {
    Ref<TarvixIntegration> m_instance;
    bool m_sdkInitializedFinished = false;
    // Null entries are allowed (and skipped at dispatch), as the queue's contract says.
    std::deque<std::unique_ptr<TarvixAnalicsEvent>> m_eventQueue;
    std::unique_ptr<FPS_MeasureTool> m_measureTool;
    std::unique_ptr<Timer> m_adInterruptionTimer;
    std::unique_ptr<Timer> m_sessionTimer;
    std::unique_ptr<Timer> m_backGroundTimer;
    Event<> m_OnAdOpen;
    Event<> m_OnAdClosed;
    Connection adOpenConnection;
    Connection adClosedConnection;
};

State& S()
{
    static State* state = new State();  // never destroyed: reports may come during shutdown
    return *state;
}

AnalyticsPlatform& Platform() { return PartnerSdks::Get().analytics; }

// A nullopt value is handed on as it is, so "no value" stays distinct from an empty text.
void SetUserProperty(const std::string& name, std::optional<std::string> value)
{
    Platform().SetUserProperty(name, value);
}

// The property name is stored in the action and the value beside it, so nothing is set until
// Dispatch runs the action: Action(AfterLog, "game", "screen") sets screen to game once its event
// is logged.
TarvixEvent_String Action(DispatchOrder order, std::string value, std::string property)
{
    return {std::move(value), order,
            [property = std::move(property)](const std::string& v) { SetUserProperty(property, v); }};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// State

TarvixIntegration* TarvixIntegration::Instance() { return S().m_instance.Get(); }
bool TarvixIntegration::SdkInitializedFinished() { return S().m_sdkInitializedFinished; }
std::size_t TarvixIntegration::QueuedEvents() { return S().m_eventQueue.size(); }
Event<>& TarvixIntegration::OnAdOpen() { return S().m_OnAdOpen; }
Event<>& TarvixIntegration::OnAdClosed() { return S().m_OnAdClosed; }

// Made on first use; the reference holds until ResetStaticState drops the object.
FPS_MeasureTool& TarvixIntegration::MeasureTool()
{
    auto& tool = S().m_measureTool;
    if (!tool) tool = std::make_unique<FPS_MeasureTool>();
    return *tool;
}

Timer& TarvixIntegration::AdInterruptionTimer()
{
    State& s = S();
    // The first call also connects the ad events, so they reach the timer from then on. The
    // handlers look the timer up through the accessor instead of keeping a pointer to it.
    if (!s.m_adInterruptionTimer) {
        s.m_adInterruptionTimer = std::make_unique<Timer>(true, "AdInterupter_Timer");
        s.adOpenConnection = s.m_OnAdOpen.Connect(Event<>::Handler::Function([] { AdInterruptionTimer().PlayTimer(); }));
        s.adClosedConnection =
            s.m_OnAdClosed.Connect(Event<>::Handler::Function([] { AdInterruptionTimer().PauseTimer(); }));
    }
    return *s.m_adInterruptionTimer;
}

Timer& TarvixIntegration::SessionTimer()
{
    auto& timer = S().m_sessionTimer;
    if (!timer) timer = std::make_unique<Timer>(true, "Session_Timer");
    return *timer;
}

Timer& TarvixIntegration::BackgroundTimer()
{
    auto& timer = S().m_backGroundTimer;
    if (!timer) timer = std::make_unique<Timer>(true, "");
    return *timer;
}

void TarvixIntegration::ResetStaticState()
{
    State& s = S();
    // Sampling is ended before the assignment below destroys the tool.
    if (s.m_measureTool) s.m_measureTool->StopMeasurement();
    // Disconnected while the events still exist: the assignment replaces members in declaration
    // order, the events before their connections.
    s.adOpenConnection.Reset();
    s.adClosedConnection.Reset();
    s = State{};
}

void TarvixIntegration::Awake()
{
    // The last component to wake becomes the instance. Both handlers below call static methods and
    // need this just as key and owner of the subscription.
    S().m_instance = this;
    TarvixCallbacks::AddInitializedHandler(this, [] { SdkInitilizeComplete(); });
    TarvixLauncher::m_OnRemoteConfigRecived().Subscribe(
        Event<std::string, int>::Handler::Function([](std::string group, int test) { OnRecivedRemoteConfig(group, test); },
                                                   this, this));
}

void TarvixIntegration::OnDestroy()
{
    TarvixCallbacks::RemoveInitializedHandler(this);
    // If a second component woke later and took the place, destroying the first must not empty it.
    if (S().m_instance.Get() == this) S().m_instance.Reset();
}

// ---------------------------------------------------------------------------------------------
// Session timer

void TarvixIntegration::BeginSessionTimer() { SessionTimer().Begin(); }

std::int32_t TarvixIntegration::FinishSessionTimer() { return SessionTimer().FinishTimerGetTime(); }

// ---------------------------------------------------------------------------------------------
// Level reports

void TarvixIntegration::RaiseLevelStartEvent(const std::string& level_id, bool measureFPS, const std::string& skin,
                                             const std::string& gameType) noexcept
{
    // The order matters: the timer readings go into the parameters, the event is queued and
    // dispatched, and then the timers start over for the level. The "time" sent here is what the
    // session timer gathered since it last began, such as the stay in the menu after a finished
    // level.
    SafeCall("level start report", [&] {
        auto event = std::make_unique<TarvixAnalicsEvent>();
        event->m_eventName = "level_start";
        std::vector<TarvixEventParameter>& params = event->m_eventParameters.emplace();
        params.emplace_back("level_id", level_id);
        // The cast picks the std::int64_t constructor; a 32-bit integer converts equally well to
        // double, and the call would be ambiguous.
        params.emplace_back("time", static_cast<std::int64_t>(FinishSessionTimer()));
        params.emplace_back("ad_time", static_cast<std::int64_t>(AdInterruptionTimer().CurrentDuration()));
        if (!skin.empty()) params.emplace_back("skin", skin);
        if (!gameType.empty()) params.emplace_back("type", gameType);
        // level_id is set first so the property already matches when level_start is logged; screen
        // changes afterwards, so level_start itself goes out under the earlier screen.
        event->OnDispatchEventString = std::vector<TarvixEvent_String>{
            Action(DispatchOrder::BeforeLog, level_id, "level_id"), Action(DispatchOrder::AfterLog, "game", "screen")};
        Enqueue(std::move(event));
        DispatchEventsInQuque();

        // The returned time is not needed: the ad time is in the parameters already.
        AdInterruptionTimer().FinishTimerGetTime();
        BeginSessionTimer();
        FPS_MeasureTool& tool = MeasureTool();
        // Still measuring means a start without a finish in between. The old figures are discarded
        // so they cannot mix with the new level's.
        if (tool.m_isMeasuring) {
            tool.StopMeasurement();
            TarvixLogger::LogMessage("===[FPS measurment was not over properly! Force stop previos measurment.]===",
                                     TarvixLogLevel::Debug, T_LogType::Warning);
        }
        if (measureFPS) tool.StartMeasuring(Instance());
    });
}

void TarvixIntegration::RaiseLevelFinishedEvent(const std::string& level_id, LevelFinishedResult result,
                                                const std::string& reason, const std::string& enemy,
                                                const std::string& gameType) noexcept
{
    SafeCall("level finish report", [&] {
        auto event = std::make_unique<TarvixAnalicsEvent>();
        event->m_eventName = "level_end";
        std::vector<TarvixEventParameter>& params = event->m_eventParameters.emplace();
        params.emplace_back("level_id", level_id);
        params.emplace_back("result", std::string(LevelFinishedResultName(result)));
        params.emplace_back("time", static_cast<std::int64_t>(FinishSessionTimer()));
        params.emplace_back("ad_time", static_cast<std::int64_t>(AdInterruptionTimer().CurrentDuration()));
        if (!reason.empty()) params.emplace_back("reason", reason);
        if (!enemy.empty()) params.emplace_back("enemy", enemy);
        if (!gameType.empty()) params.emplace_back("type", gameType);
        FPS_MeasureTool& tool = MeasureTool();
        // A level started with measureFPS false has no sampling to stop, and its level_end goes
        // out without the three frame figures.
        if (tool.m_isMeasuring) {
            const std::array<std::int32_t, 3> fps = tool.StopMeasurement();
            params.emplace_back("fps_avg", static_cast<std::int64_t>(fps[0]));
            params.emplace_back("fps_perc_1", static_cast<std::int64_t>(fps[1]));
            params.emplace_back("fps_perc_5", static_cast<std::int64_t>(fps[2]));
        }
        // screen turns to menu after logging, so level_end is still sent under the screen the
        // start had set.
        event->OnDispatchEventString = std::vector<TarvixEvent_String>{Action(DispatchOrder::AfterLog, "menu", "screen")};
        Enqueue(std::move(event));
        DispatchEventsInQuque();

        BeginSessionTimer();
        AdInterruptionTimer().FinishTimerGetTime();
        // Comes last so that a milestone event queues behind the level_end that brought it about.
        LevelCountEvent();
    });
}

void TarvixIntegration::LevelCountEvent()
{
    AnonStatisticsData& stats = ExternalData::StatsData();
    const std::int32_t n = stats.CountNewLevel();
    // The names run one above the compared count: 4 picks opt_lvl_5, 9 picks opt_lvl_10, and 5
    // picks nothing. Testing for equality keeps higher counts from sending a milestone again.
    const char* milestone = n == 4 ? "opt_lvl_5" : n == 9 ? "opt_lvl_10" : n == 19 ? "opt_lvl_20" : nullptr;
    if (milestone) {
        auto event = std::make_unique<TarvixAnalicsEvent>();
        event->m_eventName = milestone;
        Enqueue(std::move(event));
        DispatchEventsInQuque();
    }
    // Runs with or without a milestone, so the count is saved after each finished level.
    ExternalData::SaveStatsData();
}

// ---------------------------------------------------------------------------------------------
// Queue

void TarvixIntegration::Enqueue(std::unique_ptr<TarvixAnalicsEvent> event) { S().m_eventQueue.push_back(std::move(event)); }

void TarvixIntegration::DispatchEventsInQuque()
{
    State& s = S();
    // Asked first so the text is not formatted when it would not be written.
    if (TarvixLogger::Writes(TarvixLogLevel::Debug))
        TarvixLogger::LogMessage(fmt::format("===[In queue: {} events]===", s.m_eventQueue.size()), TarvixLogLevel::Debug);
    // Waiting events keep the times they were built with; SdkInitilizeComplete calls here again to
    // send them.
    if (!s.m_sdkInitializedFinished) {
        TarvixLogger::LogMessage("[AnalyticsPlatform] dispatch delayed: its initialisation is not complete yet",
                                 TarvixLogLevel::Debug, T_LogType::Warning);
        return;
    }
    // The queue is checked afresh on each pass, so an event added by an action during dispatch
    // goes out in the same call.
    while (!s.m_eventQueue.empty()) {
        // Taken off the queue first: an event that fails to send is not sent again and again.
        std::unique_ptr<TarvixAnalicsEvent> event = std::move(s.m_eventQueue.front());
        s.m_eventQueue.pop_front();
        if (!event) {
            TarvixLogger::LogMessage("======[EVENT IS NULL! SKIPPING TO NEXT!]======", TarvixLogLevel::Debug,
                                     T_LogType::Warning);
            continue;
        }
        if (TarvixLogger::Writes(TarvixLogLevel::Debug))
            TarvixLogger::LogMessage("======[DISPATCHING EVENT: " + event->m_eventName + "]======", TarvixLogLevel::Debug);
        // Guarded one by one, so an event that throws does not hold back those behind it.
        SafeCall("analytics event", [&] { Dispatch(*event); });
    }
}

// Runs the BeforeLog actions, logs, then runs the AfterLog actions. If logging throws, the later
// actions are not reached, so a failed level_start leaves screen as it was.
void TarvixIntegration::Dispatch(const TarvixAnalicsEvent& event)
{
    // Within one phase the string actions run first, then the double ones, then the integer ones,
    // each group in list order.
    const auto runActions = [&event](DispatchOrder order) {
        if (event.OnDispatchEventString)
            for (const TarvixEvent_String& a : *event.OnDispatchEventString)
                if (a.m_dispatchOrder == order) a.InvokeAction();
        for (const auto& a : event.OnDispatchEventDouble)
            if (a.m_dispatchOrder == order) a.InvokeAction();
        for (const auto& a : event.OnDispatchEventLong)
            if (a.m_dispatchOrder == order) a.InvokeAction();
    };
    runActions(DispatchOrder::BeforeLog);
    // Absent is not the same as empty: a milestone has no list and is logged by name alone, while
    // an empty list would take the other branch.
    if (!event.m_eventParameters) {
        Platform().LogEvent(event.m_eventName);
    } else {
        // Asked once for the whole event; ValueText and the formatting are skipped unless the
        // verbose log is on.
        const bool verbose = TarvixLogger::Writes(TarvixLogLevel::Verbose);
        std::vector<PartnerValue> converted;
        converted.reserve(event.m_eventParameters->size());
        for (std::size_t i = 0; i < event.m_eventParameters->size(); ++i) {
            const TarvixEventParameter& p = (*event.m_eventParameters)[i];
            if (verbose)
                TarvixLogger::LogMessage(
                    fmt::format("===[Parameter with id: {0} IS exist. Parameter name is: {1}. Parameter value is: {2}]===",
                                i, p.m_paramName, p.ValueText()),
                    TarvixLogLevel::Verbose);
            converted.push_back(p.ConvertToPlatformParameter());
        }
        Platform().LogEvent(event.m_eventName, converted);
        if (verbose)
            TarvixLogger::LogMessage("[AnalyticsPlatform] event " + event.m_eventName + " logged", TarvixLogLevel::Verbose);
    }
    runActions(DispatchOrder::AfterLog);
}

// ---------------------------------------------------------------------------------------------
// Start-up, remote configuration, background

void TarvixIntegration::SdkInitilizeComplete()
{
    State& s = S();
    // A repeated notice must do nothing, or it would reset the timers in the middle of a session.
    if (s.m_sdkInitializedFinished) return;
    // Must be set before the dispatch below, which turns back while the flag is false.
    s.m_sdkInitializedFinished = true;
    RaiseInitEvent();
    // Has to precede the dispatch: a waiting level_start sets screen to game, and setting menu
    // afterwards would overwrite that.
    SetUserProperty("screen", "menu");
    BackgroundTimer().ResetTimer();
    AdInterruptionTimer().ResetTimer();
    BeginSessionTimer();
    DispatchEventsInQuque();
    // Instance() is null when no component is alive, and then there is no key to remove.
    if (TarvixIntegration* self = Instance()) TarvixCallbacks::RemoveInitializedHandler(self);
}

// Logs straight to the platform, past the queue, and runs before the queue is sent, so Init
// precedes the events that were waiting.
void TarvixIntegration::RaiseInitEvent()
{
    if (!ExternalData::IsFirstLaunch()) return;
    PlayerPrefs::SetInt("InitSended", 1);
    const DeviceFacts device = DeviceInfo::Facts();
    Platform().LogEvent("Init", {{"GPU", device.graphicsDeviceName},
                                 {"CPU", device.processorType},
                                 {"RAM", device.systemMemoryMegabytes},
                                 {"screen_res_x", device.screenWidth},
                                 {"screen_res_y", device.screenHeight},
                                 {"tarvix_sdk_ver", TarvixGeneralSettings::m_sdkVersion},
                                 {"attribution_environment",
                                  AttributionEnvironmentName(TarvixSettings::Current().attribution.m_environment)},
                                 {"user_id", ExternalData::UserData().UUID()}});
    SetUserProperty("custom_first_open_time", std::to_string(TimeUtils::GetUnixTime()));
    Log::Info("[AnalyticsPlatform] init event logged");
}

// An empty group, or test number 0 (the default RemoteConfigInitializer sets), is passed as
// nullopt instead of text; group "b" with test 3 passes "b" and "3".
void TarvixIntegration::OnRecivedRemoteConfig(const std::string& ab_group, int ab_test)
{
    SetUserProperty("ab_group", ab_group.empty() ? std::nullopt : std::optional<std::string>(ab_group));
    SetUserProperty("ab_test", ab_test == 0 ? std::nullopt : std::optional<std::string>(std::to_string(ab_test)));
}

void TarvixIntegration::UpdateTimersStateOnPause(bool pause) noexcept
{
    SafeCall("background timers", [pause] {
        Timer& background = BackgroundTimer();
        if (pause) {
            // A repeated pause notice is ignored, so the background count keeps its first start.
            if (background.IsCounting()) return;
            background.PlayTimer();
            // Paused so that time in the background does not count towards the session.
            if (SessionTimer().IsCounting()) SessionTimer().PauseTimer();
            TarvixLogger::LogMessage("APP MOVE IN BACKGROUND! STARTING BACKGROUND TIMER!", TarvixLogLevel::Verbose);
            return;
        }
        // A return without an earlier pause has nothing to measure and leaves the timers alone.
        if (!background.IsCounting()) return;
        const std::int32_t seconds = background.FinishTimerGetTime();
        // The limit is 300 seconds: after 299 the session timer is played again, while from 300 on
        // it is begun anew and the ad timer is reset with it.
        if (seconds < timeUntilTimerReset) {
            SessionTimer().PlayTimer();
            TarvixLogger::LogMessage("APP MOVE OUT OF BACKGROUND! STOPING BACKGROUND TIMER!", TarvixLogLevel::Verbose);
            TarvixLogger::LogMessage(fmt::format("Application was {0} seconds in background", seconds),
                                     TarvixLogLevel::Verbose);
        } else {
            AdInterruptionTimer().ResetTimer();
            BeginSessionTimer();
            TarvixLogger::LogMessage(
                fmt::format("Application was too long in background mode! {0} seconds in background!", seconds),
                TarvixLogLevel::Verbose);
        }
    });
}

}  // namespace bc
