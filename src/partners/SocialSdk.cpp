/*
 * Records each call; Init runs the callback before returning, with IsInitialized() already true.
 */
#include "partners/SocialSdk.h"

namespace bc {

void SocialSdk::Init(const std::function<void()>& done)
{
    _initialized = true;
    _log.Record("Init");
    if (done) done();
}

void SocialSdk::ActivateApp()
{
    ++_activations;
    _log.Record("ActivateApp");
}

}  // namespace bc
