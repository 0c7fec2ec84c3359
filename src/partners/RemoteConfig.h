#pragma once
// Stand-in for the remote-configuration service: defaults, fetch, activate and typed reads.
// The "server" is a local JSON file of string and integer members (SetServerFile); a fetch
// reads it, an activation makes what was fetched current, and keys the server does not have
// answer their defaults. No file, or a broken one (logged), fetches nothing. Outbox:
// remote_config.
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "partners/PartnerCallLog.h"

namespace bc {

class RemoteConfig {
public:
    void SetServerFile(std::string path) { _serverFile = std::move(path); }

    void SetDefaults(const std::map<std::string, nlohmann::json>& defaults);
    // True when the server answered; a cache lifetime of 0 always asks it.
    bool Fetch(int cacheExpirationSeconds);
    void Activate();
    std::string GetString(const std::string& key) const;
    std::int64_t GetLong(const std::string& key) const;

private:
    const nlohmann::json* Find(const std::string& key) const;

    PartnerCallLog _log{"remote_config"};
    std::string _serverFile;
    std::map<std::string, nlohmann::json> _defaults;
    std::map<std::string, nlohmann::json> _fetched;
    std::map<std::string, nlohmann::json> _active;
};

}  // namespace bc
