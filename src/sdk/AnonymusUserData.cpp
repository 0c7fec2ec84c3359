/*
 * Guards the consent answer in memory and converts the record to and from JSON, where a text
 * lacking either member, or with one of the wrong type, gives no record.
 */
#include "sdk/AnonymusUserData.h"

#include <nlohmann/json.hpp>

#include "sdk/TarvixLogger.h"

namespace bc {

void AnonymusUserData::UpdateConsentStatus(std::int32_t newStatus)
{
    // The held value is tested, not the new one: passing 0 while it is 0 leaves the record open to
    // a later answer.
    if (m_consentSatus == 0) {
        m_consentSatus = newStatus;
        return;
    }
    TarvixLogger::LogMessage("Consent value alredy set and cannot be changed!", TarvixLogLevel::Debug, T_LogType::Error);
}

std::string AnonymusUserData::ToJson() const
{
    nlohmann::ordered_json j;
    j["m_uuid"] = m_uuid;
    j["m_consentSatus"] = m_consentSatus;
    // An id with invalid UTF-8 is written with replacement characters; the default handler would
    // throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<AnonymusUserData> AnonymusUserData::FromJson(const std::string& text)
{
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto uuid = j.find("m_uuid");
    const auto consent = j.find("m_consentSatus");
    if (uuid == j.end() || !uuid->is_string() || consent == j.end() || !consent->is_number_integer())
        return std::nullopt;
    const std::int64_t value = consent->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return AnonymusUserData(uuid->get<std::string>(), static_cast<std::int32_t>(value));
}

}  // namespace bc
