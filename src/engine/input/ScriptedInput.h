#pragma once
// Pointer events from a script instead of a device: `--input-script FILE` and the tests. Script
// lines are `FRAME down|move|up X Y` (screen pixels, origin bottom-left); `#` starts a comment.
// Tests can also queue events for the next frame directly.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/IInputBackend.h"

namespace bc {

class ScriptedInput final : public IInputBackend {
public:
    // False with a message naming the line when the script is malformed; nothing is kept then.
    bool Parse(std::string_view text, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);

    void Press(Vector2 position) { _queued.push_back({PointerEvent::Kind::Down, position}); }
    void Move(Vector2 position) { _queued.push_back({PointerEvent::Kind::Move, position}); }
    void Release(Vector2 position) { _queued.push_back({PointerEvent::Kind::Up, position}); }
    void RequestQuit() { _quit = true; }

    void Poll(int frame, std::vector<PointerEvent>& out) override;
    bool QuitRequested() const override { return _quit; }
    int LastScriptedFrame() const { return _script.empty() ? 0 : _script.rbegin()->first; }

private:
    std::multimap<int, PointerEvent> _script;
    std::vector<PointerEvent> _queued;
    bool _quit = false;
};

}  // namespace bc
