// The JSON record reader on arbitrary text, with a record of every member kind it supports.
// Whatever reads must write back as compact JSON that reads to the same record (floats
// included: they are written with the fewest digits that read back exactly), and the same
// text must give the same answer twice.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/math/Math.h"

namespace fuzz {

enum class Kind : std::int16_t { A, B, C };

struct Inner {
    std::string Name;
    std::vector<int> Values;
    std::optional<float> Scale;
};
BC_JSON_RECORD(Inner, Name, Values, Scale)

struct Record {
    bool Flag = false;
    std::int8_t Small = 0;
    std::uint16_t Unsigned = 0;
    std::int32_t Count = 0;
    std::int64_t Big = 0;
    std::uint64_t Huge = 0;
    float Ratio = 0;
    double Precise = 0;
    std::string Text;
    Kind Type = Kind::A;
    bc::Vector2Int Cell{0, 0};
    bc::Vector3 Position{0, 0, 0};
    std::optional<std::int32_t> Maybe;
    std::vector<std::string> Tags;
    std::vector<Inner> Children;
    Inner Single;
};
BC_JSON_RECORD(Record, Flag, Small, Unsigned, Count, Big, Huge, Ratio, Precise, Text, Type, Cell, Position, Maybe,
               Tags, Children, Single)

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    bc::Log::SetLevel(bc::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::Record record;
    std::string error;
    const bool read = bc::Json::Read(text, record, &error);
    fuzz::Record twice;
    BC_FUZZ_CHECK(bc::Json::Read(text, twice) == read, "the same text read twice answers differently");
    if (!read) {
        BC_FUZZ_CHECK(!error.empty(), "a refused text names no reason");
        return 0;
    }
    const std::string written = bc::Json::Write(record);
    fuzz::Record again;
    BC_FUZZ_CHECK(bc::Json::Read(written, again, &error), "written %s does not read back: %s", written.c_str(),
                  error.c_str());
    BC_FUZZ_CHECK(bc::Json::Write(again) == written, "%s reads back as another record", written.c_str());
    (void)bc::Json::ReadList<fuzz::Record>(text);
    return 0;
}
