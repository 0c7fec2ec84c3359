// The stored lists of the game's records as the preference store hands them back: the saved
// layout ("PlayerSavedParts"), the inventory and the lootbox grants ("AvailableSavedParts",
// "AddedParts") and the upgrade levels ("UpgradeInfo"). The first byte picks the format, the
// rest is the stored text. Every piece must read or be refused without a crash, and a record
// that reads must write back as text that reads to the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "garage/ConstructScreen.h"
#include "garage/SerializedPartData.h"
#include "grid/SavablePart.h"

namespace {

template <class Record>
void ReadStoredList(std::string_view text)
{
    for (std::string_view piece : bc::Json::Split(text)) {
        Record record;
        std::string error;
        if (!bc::Json::Read(piece, record, &error)) {
            BC_FUZZ_CHECK(!error.empty(), "a refused record names no reason");
            continue;
        }
        const std::string written = bc::Json::Write(record);
        Record again;
        BC_FUZZ_CHECK(bc::Json::Read(written, again, &error), "written %s does not read back: %s", written.c_str(),
                      error.c_str());
        BC_FUZZ_CHECK(bc::Json::Write(again) == written, "%s reads back as another record", written.c_str());
    }
    (void)bc::Json::ReadList<Record>(text);  // the reader of whole lists, on the same text
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    bc::Log::SetLevel(bc::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0: ReadStoredList<bc::SavablePart>(text); break;
    case 1: ReadStoredList<bc::SerializedPartData>(text); break;
    default: ReadStoredList<bc::ConstructScreen::UpgradeInfo>(text); break;
    }
    return 0;
}
