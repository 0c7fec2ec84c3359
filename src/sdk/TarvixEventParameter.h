#pragma once
// One parameter of an SDK analytics event, with its value type.
#include <cstdint>
#include <string>
#include <variant>

#include "partners/PartnerValue.h"

namespace bc {

enum class ParameterValueType { str = 0, lng = 1, doubl = 2, none = 3 };

class TarvixEventParameter {
public:
    TarvixEventParameter(std::string name, std::string value)
        : valueType(ParameterValueType::str), m_paramName(std::move(name)), m_paramValue(std::move(value))
    {
    }
    TarvixEventParameter(std::string name, std::int64_t value)
        : valueType(ParameterValueType::lng), m_paramName(std::move(name)), m_paramValue(value)
    {
    }
    TarvixEventParameter(std::string name, double value)
        : valueType(ParameterValueType::doubl), m_paramName(std::move(name)), m_paramValue(value)
    {
    }

    // The analytics platform's parameter of the same name and value type.
    PartnerValue ConvertToPlatformParameter() const;
    // The value as the verbose log writes it.
    std::string ValueText() const;

    ParameterValueType valueType;
    std::string m_paramName;
    std::variant<std::monostate, std::string, std::int64_t, double> m_paramValue;
};

}  // namespace bc
