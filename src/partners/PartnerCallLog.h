#pragma once
// The outbox of a partner stand-in. The partner SDKs are outside components that do not exist
// on this machine; their stand-ins make every call they receive observable by appending one
// JSON line to analytics/<partner>.jsonl in the data folder:
//   {"name":"SetUserId","parameters":[{"name":"id","type":"string","value":"..."}],"time":1766560000.125}
// "time" is Unix seconds with milliseconds. Lines are flushed one by one, so a killed game keeps
// every call it made. Without a data folder (tests that set none, benchmarks) nothing is written.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "partners/PartnerValue.h"

namespace bc {

class PartnerCallLog {
public:
    explicit PartnerCallLog(std::string partner) : _partner(std::move(partner)) {}
    ~PartnerCallLog();
    PartnerCallLog(const PartnerCallLog&) = delete;
    PartnerCallLog& operator=(const PartnerCallLog&) = delete;

    void Record(std::string_view call, const std::vector<PartnerValue>& parameters = {});
    const std::string& partner() const { return _partner; }

    // The folder under which analytics/ is made; "" writes nothing. Files already open move to
    // the new folder on their next line.
    static void SetDataDirectory(std::string dir);
    static const std::string& DataDirectory();
    // analytics/<partner>.jsonl under `dataDir`.
    static std::string OutboxPath(const std::string& dataDir, std::string_view partner);

    // The JSON line of one call, without its newline.
    static std::string Line(std::string_view call, const std::vector<PartnerValue>& parameters, double unixTime);

private:
    std::string _partner;
    std::FILE* _file = nullptr;
    std::string _openPath;
};

}  // namespace bc
