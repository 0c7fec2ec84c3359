#pragma once
// The anonymous user record kept in "/identifier.uid": the user id and the consent answer. A
// consent answer is final: once it is not none, UpdateConsentStatus refuses to change it.
#include <cstdint>
#include <optional>
#include <string>

namespace bc {

class AnonymusUserData {
public:
    AnonymusUserData() = default;
    AnonymusUserData(std::string uuid, std::int32_t consent) : m_uuid(std::move(uuid)), m_consentSatus(consent) {}

    const std::string& UUID() const { return m_uuid; }
    std::int32_t ConsentStaus() const { return m_consentSatus; }
    void UpdateConsentStatus(std::int32_t newStatus);

    // Compact JSON, members in the record's order: {"m_uuid":"…","m_consentSatus":1}.
    std::string ToJson() const;
    // Null when the text is not such an object (a member missing or of the wrong type).
    static std::optional<AnonymusUserData> FromJson(const std::string& text);

private:
    std::string m_uuid;
    std::int32_t m_consentSatus = 0;
};

}  // namespace bc
