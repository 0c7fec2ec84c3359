#pragma once
// Readable class names for wiring errors and log lines ("GridConstructor", not a mangled
// symbol). The engine's own namespace is left out; other namespaces are kept.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace bc {

std::string TypeName(const std::type_info& type);
std::string TypeName(std::type_index type);

template <class T>
std::string TypeName()
{
    return TypeName(typeid(T));
}

}  // namespace bc
