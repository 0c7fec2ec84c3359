#pragma once
#include <functional>
#include <string>

namespace bc {

// Whether an event's action runs before or after the event is logged.
enum class DispatchOrder { BeforeLog = 0, AfterLog = 1 };

// An action attached to an event, called with its string when the event is dispatched.
struct TarvixEvent_String {
    std::string m_relativeParameterValue;
    DispatchOrder m_dispatchOrder = DispatchOrder::BeforeLog;
    std::function<void(const std::string&)> m_delegate;

    void InvokeAction() const
    {
        if (m_delegate) m_delegate(m_relativeParameterValue);
    }
};

}  // namespace bc
