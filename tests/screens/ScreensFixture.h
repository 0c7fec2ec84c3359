/*
 * Builds a small playable scene for screen tests and records what the screens do in it. A test
 * sets the option fields, calls Build, then drives the screens through Click, through the
 * broadcast helpers or by firing on the signal bus, and reads the results from the pointers in the
 * objects struct and from the counters. The scene builder stays installed after Build, so a reload
 * started by a screen's own button runs it again and refills those pointers. Messages travel on
 * two separate channels, the static EventManager and the fixture's own signal bus, and a screen
 * may listen to either.
 */
#pragma once
// The four screens, the unlock bar and the lootbox loader in a small scene, as the game scene
// lays them out: every screen's contents, the no-energy notice and the help button start
// inactive, next starts non-interactable. Buttons are pressed through scripted pointer input.
#include <gtest/gtest.h>

#include <vector>

#include "messaging/EventManager.h"
#include "messaging/GameEvents.h"
#include "messaging/GameSignals.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lootbox/LootboxSceneLoader.h"
#include "run/scenes/SceneLoader.h"
#include "screens/GameScreen.h"
#include "screens/LoseScreen.h"
#include "screens/TitleScreen.h"
#include "screens/WinScreen.h"
#include "screens/WinSkinProgress.h"
#include "services/PlayerPrefsService.h"
#include "services/VarSaver.h"
#include "support/EngineFixture.h"

namespace bc::test {

// Constructing the fixture builds no scene, so every pointer in `o` is null until the first Build.
class ScreensFixture : public EngineFixture {
protected:
    // Pointers into the scene last built; a reload replaces them.
    struct Objects {
        TitleScreen* title = nullptr;
        GameScreen* game = nullptr;
        WinScreen* win = nullptr;
        LoseScreen* lose = nullptr;
        Button* start = nullptr;
        Button* reset = nullptr;
        Button* help = nullptr;
        Button* next = nullptr;
        Button* restart = nullptr;
        GameObject* noEnergy = nullptr;
        Image* speedometer = nullptr;
        WinSkinProgress* bar = nullptr;
        Image* barImage = nullptr;
        Text* percent = nullptr;
        Text* money = nullptr;
        LootboxSceneLoader* loader = nullptr;
    };

    // EventManager and VarSaver hold static state that outlives a test, so it is reset here before
    // anything listens. The signals are declared ahead of the subscriptions below and of the
    // screens' Construct calls.
    ScreensFixture()
    {
        EventManager::Clear();
        VarSaver::MoneyCollected = 0;
        bus.DeclareSignal<VehicleReadyEvent>();
        bus.DeclareSignal<GameStartEvent>();
        bus.DeclareSignal<GameOverEvent>();
        bus.DeclareSignal<GameSignals::EnergyRanOutEvent>();
        bus.DeclareSignal<GameSignals::VehicleDamagedEvent>();
        bus.DeclareSignal<GameSignals::GameRestartEvent>();
        connections.push_back(bus.Subscribe<GameStartEvent>([this] { ++gameStarts; }));
        // Samples the loader inside the handler, at the moment the restart is reported. This lets
        // a test prove the order: false means the signal came before the reload was asked for.
        connections.push_back(bus.Subscribe<GameSignals::GameRestartEvent>([this] {
            ++restarts;
            reloadPendingAtRestart = SceneLoader::IsLoadPending();
        }));
    }
    ~ScreensFixture() override { EventManager::Clear(); }

    // Builds the scene with the current options; Awake runs once everything is wired.
    void Build()
    {
        // The engine outlives each Build, so the flag keeps a second Build from registering the
        // same index again. Clearing the option after that does not remove the scene.
        if (withLootboxScene && !_lootboxRegistered) {
            engine.scenes().Register(LootboxSceneLoader::LootboxSceneIndex, "Lootbox", [this](Scene&) { ++lootboxBuilds; });
            _lootboxRegistered = true;
        }
        // The lambda reads the option fields when it runs, so a reload also picks up values
        // changed since the last Build.
        build = [this](Scene& s) {
            ++builds;
            BuildScreens(s);
        };
        engine.scenes().LoadScene(0);
        // Carries out the requested load here instead of waiting for a frame, so `o` is filled
        // when Build returns.
        engine.scenes().ApplyPendingLoad();
    }

    // Press and release over the button's centre within one frame.
    void Click(Button& button)
    {
        // The click may reload the scene, after which `button` refers to a destroyed object; take
        // the new one from `o`.
        const Rect r = button.screenRect();
        const Vector2 centre = r.min + r.size * 0.5f;
        input.Press(centre);
        input.Release(centre);
        RunFrames(1);
    }

    // Reaches listeners of the global bus only. A test that needs the title to hear the game over
    // must also fire it on the signal bus.
    void BroadcastGameOver(bool isWin)
    {
        GameOverEvent evt;
        evt.IsWin = isWin;
        EventManager::Broadcast(evt);
    }
    void BroadcastStuck(bool isStuck)
    {
        PlayerStuckEvent evt;
        evt.IsStuck = isStuck;
        EventManager::Broadcast(evt);
    }
    // Kept in the preference store, not in an option field, so the value carries over to later
    // builds.
    void SetFirstLaunch(bool first) { PlayerPrefsService::SetBoolValue(PlayerPrefsService::IsFirstTimeLaunch, first); }
    std::string ActiveScene() { return scene().name(); }

    // Options read by the next Build.
    float shakeTime = 0.3f;
    float shakeForce = 6.0f;
    float fadeOutTime = 0.25f;
    std::vector<float> progressBySkinNumber;
    bool withLootboxScene = true;

    // The store must be declared before the scope that refers to it: members are destroyed in
    // reverse order, so the scope ends while the store still exists.
    MemoryPreferenceStore store;
    PlayerPrefs::Scope prefsScope{store};
    SignalBus bus;
    std::vector<Connection> connections;
    Objects o;
    // The counters run on across builds. Tests zero them or compare with an earlier value.
    int builds = 0;
    int lootboxBuilds = 0;
    int gameStarts = 0;
    int restarts = 0;
    bool reloadPendingAtRestart = false;

private:
    bool _lootboxRegistered = false;

    GameObject& Child(Scene& s, const char* name, Transform& parent, bool active = true)
    {
        GameObject& go = s.CreateGameObject(name, &parent);
        go.SetActive(active);
        return go;
    }
    template <class T>
    T& Widget(Scene& s, const char* name, Transform& parent, Vector2 at, bool active = true)
    {
        GameObject& go = Child(s, name, parent, active);
        T& widget = go.template AddComponent<T>();
        // Zero anchors and pivot make `at` the lower left corner in canvas units: a widget at
        // {300, 0} covers x 300 to 400 and has its centre at (350, 50).
        widget.rectTransform = {{0, 0}, {0, 0}, {0, 0}, at, {100, 100}};
        return widget;
    }
    Button& ButtonAt(Scene& s, const char* name, Transform& parent, Vector2 at, bool active = true)
    {
        Image& image = Widget<Image>(s, name, parent, at, active);
        return image.gameObject().AddComponent<Button>();
    }

    void BuildScreens(Scene& s)
    {
        // Drops the pointers into the previous scene before the new ones are filled in.
        o = {};
        auto& canvas = s.CreateGameObject("Canvas").AddComponent<Canvas>();
        canvas.referenceResolution = {1280, 720};
        Transform& root = canvas.transform();

        GameObject& loaderObject = Child(s, "LootboxSceneLoader", root);
        // Created first because the win screen is handed this loader further down.
        o.loader = &loaderObject.AddComponent<LootboxSceneLoader>();
        Image& fade = Widget<Image>(s, "Fade", root, {0, 600});
        fade.color = {0, 0, 0, 0};
        fade.raycastTarget = false;
        o.loader->SetFade(&fade, fadeOutTime);

        GameObject& titleObject = Child(s, "TitleScreen", root);
        // Each screen component sits on an active parent and only its contents child is inactive,
        // so the screen itself is active while nothing of it shows.
        o.title = &titleObject.AddComponent<TitleScreen>();
        GameObject& titleContents = Child(s, "Contents", titleObject.transform(), false);
        // The five buttons stand 150 units apart and are 100 wide, so a click at one centre cannot
        // land on another, even when two screens show at once.
        o.start = &ButtonAt(s, "Start", titleContents.transform(), {0, 0});
        o.title->SetContents(&titleContents);
        o.title->SetStartButton(o.start);
        o.title->Construct(bus);

        GameObject& gameObject = Child(s, "GameScreen", root);
        o.game = &gameObject.AddComponent<GameScreen>();
        GameObject& gameContents = Child(s, "Contents", gameObject.transform(), false);
        o.reset = &ButtonAt(s, "Reset", gameContents.transform(), {150, 0});
        // Inactive in its own right as well as through its parent, so showing the game screen does
        // not reveal it.
        o.help = &ButtonAt(s, "Help", gameContents.transform(), {300, 0}, false);
        o.noEnergy = &Child(s, "NoEnergy", gameContents.transform(), false);
        o.speedometer = &Widget<Image>(s, "Speedometer", gameContents.transform(), {40, 500});
        o.speedometer->raycastTarget = false;
        GameScreen::Widgets widgets;
        widgets.resetButton = o.reset;
        widgets.helperButton = o.help;
        widgets.noEnergyTextObject = o.noEnergy;
        widgets.speedometerTransform = o.speedometer;
        widgets.shakeForce = shakeForce;
        widgets.shakeTime = shakeTime;
        o.game->SetContents(&gameContents);
        o.game->SetWidgets(widgets);
        o.game->Construct(bus);

        GameObject& winObject = Child(s, "WinScreen", root);
        o.win = &winObject.AddComponent<WinScreen>();
        GameObject& winContents = Child(s, "Contents", winObject.transform(), false);
        o.next = &ButtonAt(s, "Next", winContents.transform(), {450, 0});
        o.next->SetInteractable(false);
        GameObject& barObject = Child(s, "SkinProgress", winContents.transform());
        o.bar = &barObject.AddComponent<WinSkinProgress>();
        o.barImage = &Widget<Image>(s, "Bar", barObject.transform(), {0, 300});
        o.percent = &Widget<Text>(s, "Percent", barObject.transform(), {150, 300});
        o.money = &Widget<Text>(s, "Money", barObject.transform(), {300, 300});
        o.bar->SetWidgets(o.barImage, o.percent, o.money);
        o.bar->SetProgressPerLevelBySkinNum(progressBySkinNumber);
        o.win->SetContents(&winContents);
        // Unlike the title and game screens, the win and lose screens are given no signal bus;
        // they learn of a game over from EventManager.
        o.win->SetWidgets(o.next, o.bar, o.loader);

        GameObject& loseObject = Child(s, "LoseScreen", root);
        o.lose = &loseObject.AddComponent<LoseScreen>();
        GameObject& loseContents = Child(s, "Contents", loseObject.transform(), false);
        o.restart = &ButtonAt(s, "Restart", loseContents.transform(), {600, 0});
        o.lose->SetContents(&loseContents);
        o.lose->SetRestartButton(o.restart);
    }
};

}  // namespace bc::test
