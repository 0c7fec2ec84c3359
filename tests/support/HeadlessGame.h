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
#include "scenes/GameSceneBuilder.h"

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
    // The same with a garage screen of the test's own making in place of the game's.
    HeadlessGame(const std::function<void()>& beforeCompose, GarageScreenFactory garage);
    // The same in a window of `screenSize` pixels (the others are 1280×720).
    HeadlessGame(Vector2Int screenSize, const std::function<void()>& beforeCompose);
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
    // The window changes size; the engine reads it at the start of the next frame, as it
    // reads a resized window.
    void SetScreenSize(Vector2Int size) { _renderer.size = size; }
    // Loads the game scene again, as a retry does, and runs the frame that switches to it.
    void Reload();

    MemoryPreferenceStore prefs;
    ScriptedInput input;
    GameContent content;

private:
    HeadlessGame(const std::function<void()>& beforeCompose, GarageScreenFactory garage, std::string contentDir);

    PlayerPrefs::Scope _prefsScope{prefs};
    // Draws nothing, like the null renderer, in a window whose size a test may change.
    struct SizedRenderer final : IRenderer {
        Vector2Int size{1280, 720};
        Vector2Int DrawableSize() const override { return size; }
        void Render(const FrameDrawData&) override {}
        void Present() override {}
        bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    } _renderer;
    std::unique_ptr<Engine> _engine;
};

}  // namespace bc::test
