/*
 * Builds the error's message from demangled type names, so that a float reads as "float" and not
 * "f".
 */
#include "services/ProcessValueCastError.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace bc {
namespace {

std::string Readable(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    // A failed demangling falls back to the raw name.
    return status == 0 && name ? name.get() : type.name();
}

}  // namespace

ProcessValueCastError::ProcessValueCastError(const std::type_info& from, const std::type_info& to)
    : std::runtime_error("a process ended with a value of type " + Readable(from) + ", which cannot be taken as " +
                         Readable(to))
{
}

}  // namespace bc
