#pragma once
// The functions of a menu entry id that a menu's owner hands to the
// builders: whether an entry is enabled, visible, carries its check mark, a
// fallback that carries it out, and why a disabled entry cannot be chosen
// (its tool tip). Any of them may be empty.
#include <QString>

#include <functional>

using OvMenuFlagFunction = std::function<bool(int id)>;
using OvMenuExecFunction = std::function<void(int id)>;
using OvMenuTextFunction = std::function<QString(int id)>;

struct OvMenuEntryFunctions
{
    OvMenuFlagFunction enabled;
    OvMenuFlagFunction visible;
    OvMenuFlagFunction marked;
    OvMenuExecFunction fallback;
    OvMenuTextFunction disabledReason;
};
