#pragma once
// One named argument of a call to a partner SDK, with its value type: the outbox records both,
// since the partners' own APIs tell a string "5" from the integer 5.
#include <cstdint>
#include <string>
#include <variant>

namespace bc {

struct PartnerValue {
    using Value = std::variant<std::monostate, std::string, std::int64_t, double, bool>;

    std::string name;
    Value value;

    PartnerValue(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    PartnerValue(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    PartnerValue(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
    PartnerValue(std::string n, int v) : name(std::move(n)), value(static_cast<std::int64_t>(v)) {}
    PartnerValue(std::string n, double v) : name(std::move(n)), value(v) {}
    PartnerValue(std::string n, bool v) : name(std::move(n)), value(v) {}
    // A null value (a user property being cleared).
    explicit PartnerValue(std::string n) : name(std::move(n)) {}

    // "string", "long", "double", "bool" or "null".
    const char* TypeName() const;
};

}  // namespace bc
