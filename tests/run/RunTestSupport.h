#pragma once
// Small stand-ins shared by the level-run tests: templates made from a function, a log
// capture, and a straight test track (the scripted press input is test::FakePressInput).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/splines/SplineTrack.h"
#include "support/FakePressInput.h"

namespace bc::test {

// A template whose Build is a function: the tests' content.
class FunctionTemplate final : public ObjectTemplate {
public:
    using BuildFn = std::function<void(GameObject&)>;
    FunctionTemplate(std::string name, BuildFn fill = {}) : _name(std::move(name)), _fill(std::move(fill)) {}
    GameObject& Build(Scene& scene, Transform* parent) const override
    {
        GameObject& object = scene.CreateGameObject(_name, parent);
        ++builds;
        if (_fill) _fill(object);
        return object;
    }
    mutable int builds = 0;

private:
    std::string _name;
    BuildFn _fill;
};

// Collects log lines at warning level and above while it lives.
class LogCapture {
public:
    LogCapture()
    {
        Log::SetCapture(
            [](LogLevel level, std::string_view line, void* user) {
                if (level >= LogLevel::Warn) static_cast<LogCapture*>(user)->lines.emplace_back(line);
            },
            this);
    }
    ~LogCapture() { Log::SetCapture(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;
};

// A straight track of `length` units along +z from the object's origin.
inline SplineTrack& AddStraightTrack(GameObject& object, float length)
{
    auto& track = object.AddComponent<SplineTrack>();
    track.SetPoints({Vector3(0, 0, 0), Vector3(0, 0, length)});
    return track;
}

}  // namespace bc::test
