#pragma once
// The lists of a scene system's registry (cameras, lights, canvases, ...): components add
// themselves once while enabled and take themselves out when disabled.
#include <algorithm>
#include <vector>

namespace bc::RegistryList {

template <class T>
void Add(std::vector<T*>& list, T* item)
{
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void Remove(std::vector<T*>& list, T* item)
{
    std::erase(list, item);
}

}  // namespace bc::RegistryList
