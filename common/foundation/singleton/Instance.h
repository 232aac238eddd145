#pragma once
// Process-wide singleton accessor, used as a base (class X : public
// Instance<X>) or directly (Instance<X>::instance()).
//
// Two kinds share it:
// - A class with a public bool member `deleteAtRelease` is a released
//   singleton (OvReleasedSingleton): created on first use, deleted through the
//   release list when the flag is true, null after that.
// - Any other class keeps its one object as a function-local static, built on
//   the first call and destroyed with the library's static objects.
// In both kinds other objects of the class may still be made; the accessor's
// object is the process-wide one.
#include "singleton/OvReleasedSingleton.h"

#include <type_traits>
#include <utility>

namespace OvSingletonDetail {
template <class T, class = void>
struct HasDeleteAtRelease : std::false_type {};
template <class T>
struct HasDeleteAtRelease<T, std::void_t<decltype(std::declval<T &>().deleteAtRelease)>>
    : std::true_type {};
} // namespace OvSingletonDetail

template <class T>
class Instance
{
public:
    static T *instance()
    {
        if constexpr (OvSingletonDetail::HasDeleteAtRelease<T>::value) {
            return OvReleasedSingleton<T>::instance();
        } else {
            static T object;
            return &object;
        }
    }

    // A released singleton's object while it lives, else null; never
    // creates it and never warns (see OvReleasedSingleton::existing).
    static T *existing()
    {
        static_assert(OvSingletonDetail::HasDeleteAtRelease<T>::value, "only released singletons end");
        return OvReleasedSingleton<T>::existing();
    }
};
