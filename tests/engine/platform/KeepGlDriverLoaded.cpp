// SDL unloads the GL driver when its video shuts down. LeakSanitizer then finds the driver's
// process-lifetime allocations without the library that still referred to them and reports
// them as leaks of an unknown module, which no suppression can name. Keeping Mesa's EGL, GLX
// and software driver libraries mapped for the whole test process keeps those blocks
// reachable. Nothing else changes: SDL loads the same instances, and a missing library (another
// GL vendor) is simply skipped.
#include <dlfcn.h>
#include <limits.h>

#include <string>

namespace {

const bool s_driverPinned = [] {
    constexpr int flags = RTLD_NOW | RTLD_NODELETE;
    void* egl = dlopen("libEGL_mesa.so.0", flags);
    dlopen("libGLX_mesa.so.0", flags);
    // The driver sits in the dri folder beside Mesa's libraries, outside the loader's path.
    char folder[PATH_MAX] = {};
    if (egl && dlinfo(egl, RTLD_DI_ORIGIN, folder) == 0)
        dlopen((std::string(folder) + "/dri/swrast_dri.so").c_str(), flags);
    return true;
}();

}  // namespace
