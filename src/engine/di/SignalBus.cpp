/*
 * Does the type-erased half of the bus: the header's templates reduce a signal to its type_info
 * and a void pointer, and the code here finds the declaration under that key and raises its
 * handler list.
 */
#include "engine/di/SignalBus.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/di/DiError.h"
#include "engine/di/TypeName.h"

namespace bc {

SignalBus::Declaration& SignalBus::Declare(const std::type_info& type)
{
    // try_emplace leaves an existing entry untouched, so a refused second declaration costs the
    // first neither its handlers nor its settings.
    auto [it, added] = _signals.try_emplace(std::type_index(type));
    if (!added) throw DiError("signal " + TypeName(type) + " is declared twice");
    Declaration& signal = it->second;
    signal._name = TypeName(type);
    signal._where = "signal " + signal._name + " handler";
    return signal;
}

// `action` completes the error text: "fired" gives "signal X fired but never declared".
SignalBus::Declaration& SignalBus::Find(const std::type_info& type, const char* action)
{
    auto it = _signals.find(std::type_index(type));
    if (it == _signals.end())
        throw DiError("signal " + TypeName(type) + " " + action + " but never declared");
    return it->second;
}

std::size_t SignalBus::Count(const std::type_info& type) const
{
    auto it = _signals.find(std::type_index(type));
    return it == _signals.end() ? 0 : it->second._handlers.HandlerCount();
}

void SignalBus::Dispatch(Declaration& signal, void* instance)
{
    if (!signal._handlers.HasHandlers()) {
        signal._handlers.Clear();  // only handlers of destroyed owners were left
        if (!signal._optional) Log::Debug("signal {} fired with no subscriber", signal._name);
        return;
    }
    signal._handlers.Raise(signal._where.c_str(), instance);
}

Connection SignalBus::Track(std::shared_ptr<bool> connected, Connection entry)
{
    // A Connection is move-only and its disconnect is a copyable function: share the entry.
    auto shared = std::make_shared<Connection>(std::move(entry));
    return Connection([connected = std::move(connected), shared = std::move(shared)] {
        *connected = false;
        // An explicit Reset takes the handler off the list now, even if another copy of this
        // function still shares the entry.
        shared->Reset();
    });
}

}  // namespace bc
