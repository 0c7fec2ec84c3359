#pragma once
// Stand-in for the analytics platform: its dependency check, user id, collection switch, log
// level, user properties, event log, and its crash reporter's user id. Outbox:
// analytics_platform. What it has received stays readable (user properties, the events in
// order) so a console or a test can show it without parsing the outbox.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "partners/PartnerCallLog.h"

namespace bc {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

class AnalyticsPlatform {
public:
    // Calls `done` with the device's status (Available unless SetDependencyStatus said otherwise).
    void CheckAndFixDependencies(const std::function<void(DependencyStatus)>& done);
    // What the next check answers: a device without the platform's services, for tests.
    void SetDependencyStatus(DependencyStatus status) { _dependencyStatus = status; }

    void SetUserId(const std::string& id);
    void SetCrashReporterUserId(const std::string& id);
    void SetAnalyticsCollectionEnabled(bool enabled);
    // The platform's levels from Verbose to Assert; the SDK sets its quietest.
    void SetLogLevel(const std::string& level);
    // Null clears the property.
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::vector<PartnerValue>& parameters);

    const std::map<std::string, std::string>& userProperties() const { return _userProperties; }
    // Names of the logged events, in order.
    const std::vector<std::string>& loggedEvents() const { return _loggedEvents; }
    const std::string& userId() const { return _userId; }
    bool collectionEnabled() const { return _collectionEnabled; }

private:
    PartnerCallLog _log{"analytics_platform"};
    DependencyStatus _dependencyStatus = DependencyStatus::Available;
    std::map<std::string, std::string> _userProperties;
    std::vector<std::string> _loggedEvents;
    std::string _userId;
    bool _collectionEnabled = false;
};

}  // namespace bc
