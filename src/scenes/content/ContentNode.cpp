#include "scenes/content/ContentNode.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace bc::content {
namespace {

// ---------------------------------------------------------------------------------------------
// ReadJsonFile

// The parser keeps the last of two members with the same name. In a file edited by hand that
// is a copy that was meant to replace the other, or a typo, and either way the wrong value
// would win silently; so the parse callback tracks where it is and refuses the second one.
class RepeatedMemberGuard {
public:
    bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed)
    {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            // Before the value is built: a file of nothing but '[' must end here, at the first
            // level too deep, not in whatever walks the finished value recursively.
            if (_frames.size() >= static_cast<std::size_t>(MaxDepth))
                throw Problem{Path(), fmt::format("nests arrays and objects deeper than {} levels", MaxDepth)};
            _frames.push_back({event == Json::parse_event_t::array_start, 0, {}, {}});
            break;
        case Json::parse_event_t::key: {
            Frame& frame = _frames.back();
            frame.key = parsed.get<std::string>();
            if (!frame.keys.insert(frame.key).second) throw Problem{Path(), "appears twice in the same object"};
            break;
        }
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            _frames.pop_back();
            NextElement();
            break;
        case Json::parse_event_t::value: NextElement(); break;
        }
        return true;
    }

private:
    struct Frame {
        bool isArray;
        std::size_t index;  // of the element being read, in an array
        std::string key;    // of the member being read, in an object
        std::set<std::string> keys;
    };
    void NextElement()
    {
        if (!_frames.empty() && _frames.back().isArray) ++_frames.back().index;
    }
    std::string Path() const
    {
        std::string path;
        for (const Frame& frame : _frames)
            path = frame.isArray ? path + "[" + std::to_string(frame.index) + "]" : JoinPath(path, frame.key);
        return path;
    }
    std::vector<Frame> _frames;
};

// Content files are a few kilobytes; anything near this is not a content file.
constexpr std::uintmax_t LargestFile = 16u << 20;

}  // namespace

Json ReadJsonFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // `none` is an error other than a missing file, such as a folder that may not be searched.
    if (status.type() == fs::file_type::none) throw Problem{"", "cannot be read (" + ec.message() + ")"};
    if (!fs::exists(status)) throw Problem{"", "not found"};
    if (!fs::is_regular_file(status)) throw Problem{"", "is not a file"};
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > LargestFile) throw Problem{"", fmt::format("is {} bytes, too large for a content file", size)};
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Problem{"", "cannot be read"};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Problem{"", "cannot be read"};
    try {
        return Json::parse(text, RepeatedMemberGuard{}, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the tag.
        std::string message = e.what();
        const auto tagEnd = message.find("] ");
        if (message.rfind("[json.exception", 0) == 0 && tagEnd != std::string::npos) message.erase(0, tagEnd + 2);
        throw Problem{"", message};
    }
}

}  // namespace bc::content
