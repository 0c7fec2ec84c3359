/*
 * Turns a runtime type's name into readable text: it is demangled through the C++ ABI, then two
 * namespace prefixes are cut wherever they occur, template arguments included.
 */
#include "engine/di/TypeName.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace bc {

namespace {

std::string Demangle(const char* mangled)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    // "bc::GameSignals::CoinCollectEvent" reads better as "GameSignals::CoinCollectEvent";
    // a file-local type is named by its own name too.
    for (std::string_view prefix : {std::string_view("bc::"), std::string_view("(anonymous namespace)::")}) {
        for (std::size_t at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at)) {
            // A match inside a longer identifier is kept: in "abc::X" the "bc::" at 1 follows a
            // letter. After an erase `at` stays put, since the text that moved up may match again.
            const bool wordStart =
                at == 0 || !(std::isalnum(static_cast<unsigned char>(name[at - 1])) || name[at - 1] == '_');
            if (wordStart)
                name.erase(at, prefix.size());
            else
                at += prefix.size();
        }
    }
    return name;
}

}  // namespace

std::string TypeName(const std::type_info& type) { return Demangle(type.name()); }
std::string TypeName(std::type_index type) { return Demangle(type.name()); }

}  // namespace bc
