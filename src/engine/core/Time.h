#pragma once
// Frame clock of the engine, read by game code through static accessors. The engine writes it
// once per frame (and once per fixed step for the fixed-step flag), so every reader of one
// frame sees the same values.
namespace bc {

// Kept outside the class so its member initialisers are complete where the static is defined.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float time = 0;
    float unscaledTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    int frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // Inside a fixed step this is the step length: the accumulator already runs on scaled time.
    static float deltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float time() { return s.time; }
    static float unscaledTime() { return s.unscaledTime; }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static float timeScale() { return s.timeScale; }
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float dt);
    static int frameCount() { return s.frameCount; }
    static bool inFixedTimeStep() { return s.inFixedStep; }

    // Engine side.
    static void Reset();
    static void BeginFrame(float unscaledDt);
    static void SetInFixedStep(bool inStep) { s.inFixedStep = inStep; }

private:
    static inline TimeState s{};
};

}  // namespace bc
