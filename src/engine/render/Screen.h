#pragma once
// Size of the game's drawable area in pixels, written by the engine every frame.
namespace bc {

// Kept outside the class so its member initialisers are complete where the static is defined.
struct ScreenState {
    int width = 1280;
    int height = 720;
};

class Screen {
public:
    static int width() { return s.width; }
    static int height() { return s.height; }
    static void SetSize(int width, int height)
    {
        s.width = width > 0 ? width : 1;
        s.height = height > 0 ? height : 1;
    }

private:
    static inline ScreenState s{};
};

}  // namespace bc
