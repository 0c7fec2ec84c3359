/*
 * Holds the process's single PartnerSdks in a static slot, filled by the first Get.
 */
#include "partners/PartnerSdks.h"

namespace bc {

std::unique_ptr<PartnerSdks>& PartnerSdks::Slot()
{
    static std::unique_ptr<PartnerSdks> slot;
    return slot;
}

PartnerSdks& PartnerSdks::Get()
{
    std::unique_ptr<PartnerSdks>& slot = Slot();
    if (!slot) slot = std::make_unique<PartnerSdks>();
    return *slot;
}

// Destroys the previous set, so references taken from an earlier Get() must be fetched again.
void PartnerSdks::Reset() { Slot() = std::make_unique<PartnerSdks>(); }

}  // namespace bc
