#include "engine/render/Screenshot.h"

#include <stb/stb_image_write.h>

namespace bc::Screenshot {

bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height, std::string& error)
{
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write the file (does its folder exist?)";
        return false;
    }
    return true;
}

}  // namespace bc::Screenshot
