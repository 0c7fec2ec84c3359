/*
 * Keeps a pointer to the settings in use and falls back to a static default object, handing out
 * either by mutable reference.
 */
#include "sdk/TarvixSettings.h"

namespace bc {
namespace {

TarvixSettings*& Resource()
{
    static TarvixSettings* resource = nullptr;
    return resource;
}

}  // namespace

void TarvixSettings::SetResource(TarvixSettings* settings) { Resource() = settings; }

TarvixSettings& TarvixSettings::Current()
{
    static TarvixSettings defaults;
    TarvixSettings* resource = Resource();
    return resource ? *resource : defaults;
}

}  // namespace bc
