/*
 * Marks the network initialised and records every call, repeats included.
 */
#include "partners/AudienceNetwork.h"

namespace bc {

void AudienceNetwork::Initialize()
{
    _initialized = true;
    _log.Record("Initialize");
}

}  // namespace bc
