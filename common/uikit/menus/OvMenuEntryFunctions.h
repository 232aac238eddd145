#pragma once
// The four functions of a menu entry id that a menu's owner hands to the
// builders: whether an entry is enabled, visible, carries its check mark, and
// a fallback that carries it out. Any of them may be empty.
#include <functional>

using OvMenuFlagFunction = std::function<bool(int id)>;
using OvMenuExecFunction = std::function<void(int id)>;

struct OvMenuEntryFunctions
{
    OvMenuFlagFunction enabled;
    OvMenuFlagFunction visible;
    OvMenuFlagFunction marked;
    OvMenuExecFunction fallback;
};
