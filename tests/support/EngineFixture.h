#pragma once
// An engine with the null renderer and scripted input, and one empty scene to build in.
// Frames advance by 1/60 s like a headless run.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loop/Engine.h"
#include "engine/render/IRenderer.h"

namespace bc::test {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture()
    {
        Time::Reset();
        Input::Reset();
        Random::InitState(1);
        engine.scenes().Register(0, "Test", [this](Scene& s) {
            if (build) build(s);
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ApplyPendingLoad();
    }
    ~EngineFixture() override { engine.scenes().UnloadAll(); }

    Scene& scene() { return *engine.scenes().activeScene(); }
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) engine.RunFrame(1.0f / 60.0f);
    }

    NullRenderer renderer{{1280, 720}};
    ScriptedInput input;
    Engine engine{renderer, input, false};
    std::function<void(Scene&)> build;  // used by reloads of scene 0
};

}  // namespace bc::test
