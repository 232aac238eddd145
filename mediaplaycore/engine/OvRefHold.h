#pragma once
// A reference carried by a queued call: taken when the call is made and
// dropped when the call is freed, whether it ran or was dropped unrun.
#include <memory>
#include <vector>

template <class T>
std::shared_ptr<T> OvHoldRef(T* object)
{
    if (object)
        object->AddRef();
    return std::shared_ptr<T>(object, [](T* held) {
        if (held)
            held->Release();
    });
}

template <class T>
std::vector<std::shared_ptr<T>> OvHoldRefs(const std::vector<T*>& objects)
{
    std::vector<std::shared_ptr<T>> held;
    held.reserve(objects.size());
    for (T* object : objects)
        held.push_back(OvHoldRef(object));
    return held;
}
