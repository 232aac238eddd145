#pragma once
// What the player binding hands a core-object creator about one of its core
// objects: a play state (message 1616, carried by value) or a core event
// record (message 1617, carried as a shared pointer, so the record goes with
// the last event that holds it, handled or not).
#include <utility>

struct IOrvaneRenderObject;

using OvCoreStatePayload = std::pair<IOrvaneRenderObject *, int>;

struct OvCoreEventRecord
{
    int kind = 0;
    IOrvaneRenderObject *core = nullptr;
    int value = 0;
};
