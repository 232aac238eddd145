#pragma once
// Counts the live objects of a class: a class derives from
// OvObjectCounter<Itself> and liveCount() tells how many exist (the
// diagnostics' resource-use view reads it). Main-thread classes only.
template <class T>
class OvObjectCounter
{
public:
    static int liveCount() { return s_live; }

protected:
    OvObjectCounter() { ++s_live; }
    OvObjectCounter(const OvObjectCounter &) { ++s_live; }
    ~OvObjectCounter() { --s_live; }

private:
    static inline int s_live = 0;
};
