#pragma once
// The tester's millisecond counter: a steady clock that, like the system
// tick count the names and draws were made for, wraps at 32 bits.
#include <QtGlobal>

class OvAutoTestClock
{
public:
    static quint32 tickCount();
};
