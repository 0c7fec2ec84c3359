#pragma once
// The lists of a scene system's registry (cameras, lights, canvases, ...): components add
// themselves once while enabled and take themselves out when disabled. OnEnable and OnDisable
// alternate, so an item is never added while it is in: adding appends without a search, and
// taking out stops at the one match. These lists stay short; the renderers, well over a
// thousand of them, keep their own list in RenderRegistry.
#include <algorithm>
#include <vector>

namespace bc::RegistryList {

template <class T>
void Add(std::vector<T*>& list, T* item)
{
    list.push_back(item);
}

template <class T>
void Remove(std::vector<T*>& list, T* item)
{
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace bc::RegistryList
