/*
 * Encodes RGBA pixels in memory and puts the result on disk in one step. Both public writers end
 * in `WriteEncoded`: `WritePng` fixes the format, while `Write` first takes it from the name
 * through `FormatOf`. The checks there run from cheap to costly, so a bad size or folder is
 * reported before any encoding. From the moment the temporary file is open, each failure path
 * removes it again.
 */
#include "engine/render/Screenshot.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace bc {
namespace {

// stb hands over its output in one or more pieces, so each is appended; `context` is the vector
// passed to the encoder call.
void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// A JPEG at this quality keeps flat colours and text edges free of visible blocks.
constexpr int JpegQuality = 92;

bool WriteEncoded(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                  Screenshot::Format format, std::string& error);

}  // namespace

// `format` is left untouched when the answer is false. A name such as "shot.PNG" gives ".png" and
// is accepted.
bool Screenshot::FormatOf(const std::string& path, Format& format)
{
    std::string extension = std::filesystem::path(path).extension().string();
    // The lambda takes an unsigned char because `tolower` is undefined for negative values, which
    // a plain char may hold in a non-ASCII name.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") format = Format::Png;
    else if (extension == ".jpg" || extension == ".jpeg") format = Format::Jpeg;
    else return false;
    return true;
}

bool Screenshot::WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                          std::string& error)
{
    return WriteEncoded(path, rgba, width, height, Format::Png, error);
}

bool Screenshot::Write(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                       std::string& error)
{
    Format format = Format::Png;
    if (!FormatOf(path, format)) {
        error = "cannot write " + path + ": the name must end in .png, .jpg or .jpeg";
        return false;
    }
    return WriteEncoded(path, rgba, width, height, format, error);
}

namespace {

bool WriteEncoded(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                  Screenshot::Format format, std::string& error)
{
    constexpr int MaxSide = Screenshot::MaxSide;
    namespace fs = std::filesystem;
    if (path.empty()) {
        error = "no file name given for the screenshot";
        return false;
    }
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        error = "cannot write " + path + ": bad image size " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    // The encoder is given only a pointer and the sides, so a short buffer would be read past its
    // end. A 2x3 image needs exactly 24 bytes.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected) {
        error = "cannot write " + path + ": " + std::to_string(rgba.size()) + " bytes of pixels for a " +
                std::to_string(width) + "x" + std::to_string(height) + " RGBA image (" + std::to_string(expected) +
                " expected)";
        return false;
    }
    const fs::path target(path);
    std::error_code ec;
    const fs::path folder = target.parent_path();
    // A bare file name has no parent and goes to the current directory, so the check is skipped.
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        error = "cannot write " + path + ": folder " + folder.string() + " does not exist";
        return false;
    }

    // stb's file writers ignore short writes; encoding to memory lets us check every byte.
    std::vector<std::uint8_t> bytes;
    const bool encoded = format == Screenshot::Format::Png
                             ? stbi_write_png_to_func(AppendBytes, &bytes, width, height, 4, rgba.data(), width * 4)
                             : stbi_write_jpg_to_func(AppendBytes, &bytes, width, height, 4, rgba.data(), JpegQuality);
    if (!encoded || bytes.empty()) {
        error = "cannot write " + path + (format == Screenshot::Format::Png ? ": PNG" : ": JPEG") + " encoding failed";
        return false;
    }
    // Being in the target's own folder keeps the rename within one file system.
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved at once, since `fclose` may overwrite `errno`.
    const int writeErrno = errno;
    // Closing flushes what is still buffered, so a full disk may show only here. It also runs
    // after a failed write, to release the handle.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path + ": " + std::strerror(written ? errno : writeErrno);
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        // This reuses `ec`, so the message has to be taken from it first.
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace
}  // namespace bc
