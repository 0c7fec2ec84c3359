#pragma once
// A process ended with a value that the typed callback waiting for it cannot take.
#include <any>
#include <optional>
#include <stdexcept>
#include <typeinfo>

namespace bc {

class ProcessValueCastError : public std::runtime_error {
public:
    ProcessValueCastError(const std::type_info& from, const std::type_info& to);
};

// Empty stays empty; a T comes out as it is; anything else throws ProcessValueCastError. No
// numeric conversions: an int is not a float here.
template <class T>
std::optional<T> ProcessValueCast(const std::any& value)
{
    if (!value.has_value()) return std::nullopt;
    if (const T* v = std::any_cast<T>(&value)) return *v;
    throw ProcessValueCastError(value.type(), typeid(T));
}

}  // namespace bc
