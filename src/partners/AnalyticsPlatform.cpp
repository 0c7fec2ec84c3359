/*
 * Answers from its own fields and writes the calls it receives to the outbox. Values that a getter
 * returns are stored before the call is recorded, logged event names are kept in call order, and
 * the dependency check replies at once with the stored status.
 */
#include "partners/AnalyticsPlatform.h"

namespace bc {

const char* DependencyStatusName(DependencyStatus status)
{
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

void AnalyticsPlatform::CheckAndFixDependencies(const std::function<void(DependencyStatus)>& done)
{
    _log.Record("CheckAndFixDependencies", {{"status", DependencyStatusName(_dependencyStatus)}});
    // Runs before this method returns, so the caller must be ready for the answer by then; an
    // empty function is skipped.
    if (done) done(_dependencyStatus);
}

void AnalyticsPlatform::SetUserId(const std::string& id)
{
    _userId = id;
    _log.Record("SetUserId", {{"id", id}});
}

void AnalyticsPlatform::SetCrashReporterUserId(const std::string& id)
{
    // Goes to the outbox alone: userId() keeps reporting what SetUserId stored.
    _log.Record("CrashReporter.SetUserId", {{"id", id}});
}

void AnalyticsPlatform::SetAnalyticsCollectionEnabled(bool enabled)
{
    _collectionEnabled = enabled;
    _log.Record("SetAnalyticsCollectionEnabled", {{"enabled", enabled}});
}

void AnalyticsPlatform::SetLogLevel(const std::string& level) { _log.Record("SetLogLevel", {{"level", level}}); }

void AnalyticsPlatform::SetUserProperty(const std::string& name, const std::optional<std::string>& value)
{
    // An empty string counts as a value and is stored. Only an absent one erases the property, and
    // erasing an unknown name does nothing.
    if (value) {
        _userProperties[name] = *value;
        _log.Record("SetUserProperty", {{"name", name}, {"value", *value}});
    } else {
        _userProperties.erase(name);
        _log.Record("SetUserProperty", {{"name", name}, PartnerValue("value")});
    }
}

void AnalyticsPlatform::LogEvent(const std::string& name)
{
    _loggedEvents.push_back(name);
    _log.Record("LogEvent", {{"event", name}});
}

void AnalyticsPlatform::LogEvent(const std::string& name, const std::vector<PartnerValue>& parameters)
{
    _loggedEvents.push_back(name);
    std::vector<PartnerValue> all;
    all.reserve(parameters.size() + 1);
    // The name goes first, then the parameters in the caller's order: two parameters give three
    // recorded values.
    all.emplace_back("event", name);
    all.insert(all.end(), parameters.begin(), parameters.end());
    _log.Record("LogEvent", all);
}

}  // namespace bc
