/*
 * Turns a parameter's tagged value into the platform's form or into log text, choosing by
 * valueType.
 */
#include "sdk/TarvixEventParameter.h"

#include <fmt/core.h>

namespace bc {

PartnerValue TarvixEventParameter::ConvertToPlatformParameter() const
{
    switch (valueType) {
    // valueType must name the alternative m_paramValue holds, as the constructors ensure; std::get
    // throws on a mismatch.
    case ParameterValueType::str: return {m_paramName, std::get<std::string>(m_paramValue)};
    case ParameterValueType::lng: return {m_paramName, std::get<std::int64_t>(m_paramValue)};
    case ParameterValueType::doubl: return {m_paramName, std::get<double>(m_paramValue)};
    case ParameterValueType::none: break;
    }
    // With type none, the name goes out without a value.
    return PartnerValue(m_paramName);
}

std::string TarvixEventParameter::ValueText() const
{
    switch (valueType) {
    case ParameterValueType::str: return std::get<std::string>(m_paramValue);
    case ParameterValueType::lng: return std::to_string(std::get<std::int64_t>(m_paramValue));
    // fmt writes the shortest exact form: 0.5 gives "0.5", where std::to_string gives "0.500000".
    case ParameterValueType::doubl: return fmt::format("{}", std::get<double>(m_paramValue));
    case ParameterValueType::none: break;
    }
    return {};
}

}  // namespace bc
