#pragma once
// An analytics event waiting in the SDK's queue: its name, its parameters (absent: logged by
// name alone) and the actions that run around its logging.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/TarvixEventParameter.h"
#include "sdk/TarvixEvent_String.h"

namespace bc {

template <class T>
struct TarvixEventAction {
    T m_relativeParameterValue{};
    DispatchOrder m_dispatchOrder = DispatchOrder::BeforeLog;
    std::function<void(T)> m_delegate;
    void InvokeAction() const
    {
        if (m_delegate) m_delegate(m_relativeParameterValue);
    }
};

struct TarvixAnalicsEvent {
    std::string m_eventName;
    std::optional<std::vector<TarvixEventParameter>> m_eventParameters;
    std::optional<std::vector<TarvixEvent_String>> OnDispatchEventString;
    std::vector<TarvixEventAction<double>> OnDispatchEventDouble;
    std::vector<TarvixEventAction<std::int64_t>> OnDispatchEventLong;
};

}  // namespace bc
