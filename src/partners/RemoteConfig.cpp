/*
 * Values pass through three maps: Fetch fills _fetched from the server file, Activate copies that
 * into _active, and the getters look in _active before _defaults. A fetched value therefore stays
 * invisible until Activate.
 */
#include "partners/RemoteConfig.h"

#include <fstream>

#include "engine/core/Log.h"

namespace bc {

void RemoteConfig::SetDefaults(const std::map<std::string, nlohmann::json>& defaults)
{
    std::vector<PartnerValue> params;
    for (const auto& [key, value] : defaults) {
        _defaults[key] = value;
        // Only integers are logged as numbers; a default of 2.5 is logged as the string "2.5".
        if (value.is_number_integer()) params.emplace_back(key, value.get<std::int64_t>());
        else params.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    _log.Record("SetDefaults", params);
}

bool RemoteConfig::Fetch(int cacheExpirationSeconds)
{
    _log.Record("Fetch", {{"cacheExpiration", cacheExpirationSeconds}});
    // Cleared before any check, so after a failed fetch Activate changes nothing.
    _fetched.clear();
    if (_serverFile.empty()) return false;
    std::ifstream in(_serverFile);
    if (!in) return false;
    // Exceptions are off: malformed text yields a discarded value, which is not an object and
    // takes the branch below.
    const nlohmann::json server = nlohmann::json::parse(in, nullptr, false);
    if (!server.is_object()) {
        Log::Warn("{}: the remote configuration is not a JSON object; nothing fetched", _serverFile);
        return false;
    }
    for (auto it = server.begin(); it != server.end(); ++it)
        if (it->is_string() || it->is_number_integer()) _fetched[it.key()] = *it;
    return true;
}

void RemoteConfig::Activate()
{
    _log.Record("Activate", {{"values", static_cast<std::int64_t>(_fetched.size())}});
    // Merges: a key absent from this fetch keeps the value activated earlier.
    for (const auto& [key, value] : _fetched) _active[key] = value;
}

const nlohmann::json* RemoteConfig::Find(const std::string& key) const
{
    if (auto it = _active.find(key); it != _active.end()) return &it->second;
    if (auto it = _defaults.find(key); it != _defaults.end()) return &it->second;
    return nullptr;
}

std::string RemoteConfig::GetString(const std::string& key) const
{
    const nlohmann::json* value = Find(key);
    if (!value) return {};
    return value->is_string() ? value->get<std::string>() : value->dump();
}

std::int64_t RemoteConfig::GetLong(const std::string& key) const
{
    const nlohmann::json* value = Find(key);
    if (value && value->is_number_integer()) return value->get<std::int64_t>();
    if (value && value->is_string()) {
        try {
            // Reads a leading number, so "12abc" gives 12; "abc" or a number too large throws and
            // gives 0.
            return std::stoll(value->get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

}  // namespace bc
