#pragma once
// The game's icon for desktops: its cabin, drawn from the cabin's own model the way the
// garage's part menu draws a part (flat side-view shapes in the assembled colours), on a
// rounded tile of the title's colour. Made from the content, so a new cabin look gives a new
// icon with nothing kept by hand; `make install` writes it with --write-icon.
#include <cstdint>
#include <string>
#include <vector>

namespace bc {

struct GameContent;

class AppIcon {
public:
    static constexpr int Size = 256;

    // Square RGBA pixels, top row first, transparent outside the tile. False with a message
    // when the content has no cabin.
    static bool Render(const GameContent& content, int size, std::vector<std::uint8_t>& rgba, std::string& error);
    // A Size×Size PNG at `path`.
    static bool Write(const GameContent& content, const std::string& path, std::string& error);
};

}  // namespace bc
