#pragma once
// The game scene composed headless from a content folder (the shipped one unless a test wrote
// its own), with an in-memory preference store and scripted input, so a test drives a whole
// flow in a few lines:
//
//   test::HeadlessGame game;
//   game.input.Press({100, 200});
//   game.RunFrames(3);
//   EXPECT_EQ(game.Resolve<IFoo>().Something(), ...);
#include <functional>
#include <memory>
#include <string>

#include "engine/di/DiContainer.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/IRenderer.h"
#include "scenes/GameContent.h"

namespace bc::test {

class HeadlessGame {
    // Each game installs its preference store for its lifetime and puts the previous one back
    // when it ends, so two alive at once would leave the survivor on a dead store: making a
    // second one while the first lives throws (reset the old one first).
    struct OneAtATime {
        OneAtATime();
        ~OneAtATime();
        OneAtATime(const OneAtATime&) = delete;
        OneAtATime& operator=(const OneAtATime&) = delete;
    } _oneAtATime;

public:
    explicit HeadlessGame(std::string contentDir = BOLTCART_SOURCE_CONTENT_DIR);
    // `beforeCompose` runs with the game's preference store installed, before the scene is
    // composed: the place to set up what an earlier session left behind.
    explicit HeadlessGame(const std::function<void()>& beforeCompose, std::string contentDir = BOLTCART_SOURCE_CONTENT_DIR);
    // A player past the first launch: the garage starts without the starter layout.
    static std::function<void()> ReturningPlayer();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Scene& scene() const;
    DiContainer& container() const;
    template <class T>
    T& Resolve() const
    {
        return container().Resolve<T>();
    }
    void RunFrames(int count);
    // Loads the game scene again, as a retry does, and runs the frame that switches to it.
    void Reload();

    MemoryPreferenceStore prefs;
    ScriptedInput input;
    GameContent content;

private:
    PlayerPrefs::Scope _prefsScope{prefs};
    NullRenderer _renderer{{1280, 720}};
    std::unique_ptr<Engine> _engine;
};

}  // namespace bc::test
