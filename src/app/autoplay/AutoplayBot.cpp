#include "app/autoplay/AutoplayBot.h"

#include <array>
#include <utility>

#include "messaging/EventManager.h"
#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SignalBus.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "garage/ConstructScreen.h"
#include "scenes/GameContent.h"
#include "scenes/ui/UiNames.h"
#include "services/PlayerPrefsService.h"
#include "services/VarSaver.h"

namespace bc {

AutoplayBot::AutoplayBot(const Settings& settings, LineSink sink) : _settings(settings), _sink(std::move(sink))
{
    if (_settings.runs < 1) _settings.runs = 1;
    _gameOverSubscription = EventManager::Connect<GameOverEvent>(this, &AutoplayBot::OnGameOver);
}

AutoplayBot::~AutoplayBot() = default;

bool AutoplayBot::QuitRequested() const
{
    if (_stopped) return true;
    if (!_finishing || !_scenes) return false;
    // The scene change that follows the last run has happened (through the lootbox scene, if
    // the win led there): the progress it saved is on disk and nothing is left to press.
    const Scene* active = _scenes->activeScene();
    return active && active->buildIndex() == GameSceneIndex && !_lastRunScene;
}

void AutoplayBot::Poll(int frame, std::vector<PointerEvent>& out)
{
    if (!_scenes || _stopped) {
        Release(out);
        return;
    }
    Scene* scene = _scenes->activeScene();
    if (!scene) return;
    ObserveScene(*scene);
    if (QuitRequested()) {
        Release(out);
        return;
    }
    _uiCurrent = false;
    if (_click.active) {
        FinishClick(out);
        return;
    }
    Decide(*scene, frame, out);
}

// ---------------------------------------------------------------------------------------------
// Observing

GameObject* AutoplayBot::SceneMarker(Scene& scene)
{
    // An object that lives exactly as long as its scene: the composition root, else the canvas,
    // else whatever the builder made first.
    if (auto* context = scene.FindObjectOfType<SceneContext>(true)) return &context->gameObject();
    if (auto* canvas = scene.FindObjectOfType<Canvas>(true)) return &canvas->gameObject();
    const auto roots = scene.RootObjects();
    return roots.empty() ? nullptr : roots.front();
}

void AutoplayBot::ObserveScene(Scene& scene)
{
    // A scene without any object has no marker; it is then told apart by its address alone.
    const bool same = _scene == &scene && (_sceneMarker.Handle().IsNone() || _sceneMarker);
    if (same) return;

    _scene = &scene;
    _sceneMarker = SceneMarker(scene);
    _sceneStartTime = Time::unscaledTime();
    _waitStartTime = _sceneStartTime;
    _click = {};
    _followUpClicked = false;
    if (scene.buildIndex() != GameSceneIndex) return;

    _run = {};
    _run.level = PlayerPrefsService::GetIntValue(PlayerPrefsService::Level);
    _garageHand.Reset(_run.level == _missedLevel ? _misses : 0);
    auto* context = scene.FindObjectOfType<SceneContext>(true);
    SignalBus* bus = context ? context->container().TryResolve<SignalBus>() : nullptr;
    if (!bus) {
        Log::Warn("autoplay: the game scene has no signal bus; the bot cannot tell when the vehicle is ready");
        return;
    }
    // The bot outlives every scene (the engine it feeds is made after it); the connections
    // outlive their bus harmlessly.
    if (bus->IsDeclared<VehicleReadyEvent>()) {
        _vehicleReadyConnection = bus->Subscribe<VehicleReadyEvent>([this] {
            if (_run.vehicleReady || _run.gameOver) return;  // a rebuilt vehicle is still the same run
            _run.vehicleReady = true;
            _run.readyTime = Time::time();
            _run.readyFrame = Time::frameCount();
        });
    }
    if (bus->IsDeclared<GameSignals::CoinCollectEvent>()) {
        _coinCollectConnection = bus->Subscribe<GameSignals::CoinCollectEvent>([this] {
            if (!_run.gameOver && !_run.restartClicked) ++_run.coins;
        });
    }
}

void AutoplayBot::OnGameOver(GameOverEvent& evt)
{
    // The first game over decides the run, as it decides the screens; one broadcast while a
    // restarted scene unloads belongs to no run.
    if (_run.gameOver || _run.restartClicked || _run.reported) return;
    if (!_scenes || !_scenes->activeScene() || _scenes->activeScene()->buildIndex() != GameSceneIndex) return;
    _run.gameOver = true;
    _run.isWin = evt.IsWin;
    _run.gameOverTime = Time::time();
    _run.gameOverFrame = Time::frameCount();
}

// ---------------------------------------------------------------------------------------------
// Deciding

void AutoplayBot::Decide(Scene& scene, int frame, std::vector<PointerEvent>& out)
{
    if (scene.buildIndex() == GameSceneIndex) {
        DecideInGameScene(scene, frame, out);
        return;
    }
    // Another scene (the lootbox): its collect button leads back to the game.
    Release(out);
    // Measured from the scene's start, clicks or not: a button that takes clicks and leads
    // nowhere must not keep the bot here for ever.
    if (WaitedLongerThan(_settings.followUpWait)) {
        Stop(fmt::format("the scene '{}' showed no {} that led back to the game within {:.0f} s", scene.name(),
                         UiNames::CollectButton, _settings.followUpWait));
        return;
    }
    if (FollowUpSettling()) return;
    TryClick(UiNames::CollectButton, ClickPurpose::FollowUp, out);
}

void AutoplayBot::DecideInGameScene(Scene& scene, int frame, std::vector<PointerEvent>& out)
{
    // The privacy dialogue of a first launch covers everything and waits for an answer.
    if (TryClick(UiNames::ConsentAcceptButton, ClickPurpose::Start, out)) return;
    if (_run.restartClicked) {
        // The reload normally happens at the very frame of the click.
        if (WaitedLongerThan(_settings.followUpWait))
            Stop(fmt::format("pressing {} did not reload level {} within {:.0f} s", _run.restartButton, _run.level,
                             _settings.followUpWait));
        return;
    }

    if (_run.gameOver) {
        Release(out);
        // Read a frame after the game over, once every listener of it has written the balance.
        if (!_run.reported && frame > _run.gameOverFrame) {
            Report(_run.isWin ? AutoplayRunReport::Result::Win : AutoplayRunReport::Result::Lose, VarSaver::MoneyTotal,
                   _run.gameOverTime);
            _waitStartTime = Time::unscaledTime();
        }
        if (!_run.reported) return;
        // Measured from the report, clicks or not (see the other scene's wait below).
        if (WaitedLongerThan(_settings.followUpWait)) {
            Stop(fmt::format("after the {} of level {} no {}, {} or {} was pressable and led on within {:.0f} s",
                             _run.isWin ? "win" : "loss", _run.level, UiNames::NextButton, UiNames::RestartButton,
                             UiNames::CollectButton, _settings.followUpWait));
            return;
        }
        if (FollowUpSettling()) return;
        for (const char* name : {UiNames::NextButton, UiNames::RestartButton, UiNames::CollectButton})
            if (TryClick(name, ClickPurpose::FollowUp, out)) return;
        return;
    }

    // A button on screen comes before driving: a held pointer has to come up before a click.
    if (TryClick(UiNames::TitleStartButton, ClickPurpose::Start, out)) return;
    if (_run.vehicleReady && TryClick(UiNames::HelpButton, ClickPurpose::Restart, out)) return;

    if (!_run.vehicleReady) {
        if (!_run.garageClicked && InGarage(scene)) {
            if (!_run.garageLoaded) {
                Release(out);
                switch (_garageHand.Step(scene, out)) {
                case AutoplayGarageHand::Status::Working: return;
                case AutoplayGarageHand::Status::Stuck:
                    Stop(fmt::format("level {} cannot start: {}", _run.level, _garageHand.Problem()));
                    return;
                case AutoplayGarageHand::Status::Done:
                    _run.garageLoaded = true;
                    _run.garageLoadedTime = Time::unscaledTime();
                    break;
                }
            }
            if (TryClick(UiNames::GarageStartButton, ClickPurpose::Garage, out)) return;
        }
        const float since =
            _run.garageClicked ? _run.garageClickTime : (_run.garageLoaded ? _run.garageLoadedTime : _sceneStartTime);
        if (Time::unscaledTime() - since > _settings.vehicleWait) {
            if (_run.garageClicked)
                Stop(fmt::format("level {}: pressing {} assembled no vehicle within {:.0f} s (cargo missing?)",
                                 _run.level, UiNames::GarageStartButton, _settings.vehicleWait));
            else
                Stop(fmt::format("level {} begins in the garage, which shows no {} to assemble the vehicle, and no "
                                 "vehicle was ready after {:.0f} s",
                                 _run.level, UiNames::GarageStartButton, _settings.vehicleWait));
        }
        return;
    }

    const bool overTime = Time::time() - _run.readyTime > _settings.runTimeLimit ||
                          frame - _run.readyFrame > _settings.runFrameLimit;
    if (overTime) {
        if (_held) {
            Release(out);
            return;
        }
        if (TryClick(UiNames::ResetButton, ClickPurpose::Restart, out)) return;
        Stop(fmt::format("level {} did not end within {:.0f} s of game time and there is no {} to press", _run.level,
                         _settings.runTimeLimit, UiNames::ResetButton));
        return;
    }

    // The tutorial stops time and waits for the finger to come up; hold again once it is gone.
    if (scene.Find(UiNames::ReleasePrompt)) {
        if (_held) Log::Debug("autoplay: frame {}: letting go for the release prompt", frame);
        Release(out);
        return;
    }
    Hold(out);
}

// ---------------------------------------------------------------------------------------------
// Acting

bool AutoplayBot::TryClick(std::string_view name, ClickPurpose purpose, std::vector<PointerEvent>& out)
{
    Vector2 centre;
    Button* button = ShownButton(name, centre);
    if (!button) return false;
    if (_held) {
        // Let go first: a press that is already down cannot go down again on the button.
        Release(out);
        return true;
    }
    Log::Debug("autoplay: frame {}: pressing {} at ({:.0f}, {:.0f})", Time::frameCount(), name, centre.x, centre.y);
    out.push_back({PointerEvent::Kind::Down, centre});
    _click.active = true;
    _click.button = button;
    _click.name = std::string(name);
    _click.at = centre;
    _click.purpose = purpose;
    return true;
}

void AutoplayBot::FinishClick(std::vector<PointerEvent>& out)
{
    const PendingClick click = std::exchange(_click, {});
    out.push_back({PointerEvent::Kind::Up, click.at});
    // The release clicks only if the button is still the pressable one under the pointer: it
    // may have been hidden (help when the vehicle moves again) while the press was down.
    Vector2 centre;
    Button* button = ShownButton(click.name, centre);
    if (!button || button != click.button.Get() || !button->pressed()) {
        Log::Debug("autoplay: {} went away while it was pressed", click.name);
        return;
    }
    switch (click.purpose) {
    case ClickPurpose::Start: break;
    case ClickPurpose::Garage:
        _run.garageClicked = true;
        _run.garageClickTime = Time::unscaledTime();
        break;
    case ClickPurpose::Restart:
        _run.restartClicked = true;
        _run.restartButton = click.name;
        _waitStartTime = Time::unscaledTime();
        Report(AutoplayRunReport::Result::Restart, PlayerPrefsService::GetIntValue(PlayerPrefsService::MoneyTotal),
               Time::time());
        break;
    case ClickPurpose::FollowUp:
        // The scene change may take a while (a fade, a background load): no second click
        // until it has had time to happen.
        _followUpClickTime = Time::unscaledTime();
        _followUpClicked = true;
        break;
    }
}

void AutoplayBot::Hold(std::vector<PointerEvent>& out)
{
    if (_held) return;
    // Open play area: the first of a few spots with no UI that takes the pointer, so the press
    // reaches the game and not a widget. The lower middle comes first: the run camera keeps
    // the vehicle above it, and a press on the vehicle itself is better avoided.
    static constexpr std::array<Vector2, 7> spots = {{{0.6f, 0.25f},
                                                       {0.45f, 0.2f},
                                                       {0.75f, 0.3f},
                                                       {0.5f, 0.4f},
                                                       {0.3f, 0.6f},
                                                       {0.7f, 0.6f},
                                                       {0.5f, 0.8f}}};
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    for (const Vector2& spot : spots) {
        const Vector2 at = spot * screen;
        if (UIRegistry::HitTest(Ui(), at)) continue;
        Log::Debug("autoplay: frame {}: holding at ({:.0f}, {:.0f})", Time::frameCount(), at.x, at.y);
        out.push_back({PointerEvent::Kind::Down, at});
        _held = true;
        _heldAt = at;
        return;
    }
    Log::Debug("autoplay: no open play area to hold on this frame");
}

void AutoplayBot::Release(std::vector<PointerEvent>& out)
{
    if (!_held) return;
    out.push_back({PointerEvent::Kind::Up, _heldAt});
    _held = false;
}

void AutoplayBot::Report(AutoplayRunReport::Result result, int moneyTotal, double endTime)
{
    AutoplayRunReport report;
    report.level = _run.level;
    report.result = result;
    report.playTime = _run.vehicleReady ? endTime - _run.readyTime : 0.0;
    report.coins = _run.coins;
    report.moneyTotal = moneyTotal;
    _run.reported = true;
    if (result == AutoplayRunReport::Result::Win) {
        _misses = 0;
    } else {
        _misses = _missedLevel == _run.level ? _misses + 1 : 1;
        _missedLevel = _run.level;
    }
    _reports.push_back(report);
    ++_runsPlayed;
    if (_sink) _sink(report.ToJsonLine());
    Log::Info("autoplay: run {} of {} done: level {}, {}", _runsPlayed, _settings.runs, report.level,
              AutoplayRunReport::ResultName(result));
    if (_runsPlayed >= _settings.runs) {
        _finishing = true;
        _lastRunScene = _sceneMarker;
    }
}

void AutoplayBot::Stop(std::string reason)
{
    if (_stopped) return;
    _stopped = true;
    _stopReason = fmt::format("autoplay stopped after {} of {} runs: {}", _runsPlayed, _settings.runs, reason);
    Log::Debug("{}", _stopReason);  // the app says it once, on stderr
}

bool AutoplayBot::FollowUpSettling() const
{
    return _followUpClicked && Time::unscaledTime() - _followUpClickTime < _settings.followUpSettle;
}

bool AutoplayBot::WaitedLongerThan(float seconds) const { return Time::unscaledTime() - _waitStartTime > seconds; }

// ---------------------------------------------------------------------------------------------
// Looking at the screen

bool AutoplayBot::InGarage(Scene& scene)
{
    const auto* screen = scene.FindObjectOfType<ConstructScreen>(true);
    return screen && screen->IsShown();
}

const std::vector<UIPlacement>& AutoplayBot::Ui()
{
    if (!_uiCurrent) {
        _ui = UIRegistry::DrawOrder(*_scenes);
        _uiCurrent = true;
    }
    return _ui;
}

bool AutoplayBot::MayShow(std::string_view name) const
{
    bool found = false;
    _scenes->ForEachScene([&](Scene& scene) {
        for (const GameObject* object : scene.ObjectsNamed(name)) {
            if (found || !object->activeInHierarchy()) continue;
            for (const auto& c : object->components()) {
                const auto* button = c->AsUIElement() ? dynamic_cast<const Button*>(c.get()) : nullptr;
                if (button && button->enabled() && button->interactable()) found = true;
            }
        }
    });
    return found;
}

Button* AutoplayBot::ShownButton(std::string_view name, Vector2& centre)
{
    if (!MayShow(name)) return nullptr;
    const std::vector<UIPlacement>& ui = Ui();
    for (const UIPlacement& placement : ui) {
        // The name first: it rules out almost every element for the price of a length compare,
        // where the cast walks the class hierarchy.
        if (placement.element->gameObject().name() != name) continue;
        auto* button = dynamic_cast<Button*>(placement.element);
        if (!button || !button->interactable()) continue;
        const Vector2 at = placement.rect.min + placement.rect.size * 0.5f;
        // Shown means a press at its centre lands on it, not on something drawn over it.
        if (UIRegistry::HitTest(ui, at) != button) continue;
        centre = at;
        return button;
    }
    return nullptr;
}

}  // namespace bc
