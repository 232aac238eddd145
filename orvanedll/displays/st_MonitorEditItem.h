#pragma once
// The output and screen editor's record of one output or screen while the
// editor is open: the edited copy of the item's record, the editor's own
// rectangles (its list row carries its id), and what became of the item.
#include "shell/st_MonitorInfoStru.h"

#include <QString>

class OvMonitorItem;
class OvRenderRectBase;

struct st_MonitorEditItem
{
    // An item of the output manager; one the editor made and owns; an item
    // of the manager that the user removed (kept for apply).
    enum State { Existing = 0, Added = 1, Removed = 2 };

    int id = 0;
    st_MonitorInfoStru info;
    int state = Added;
    OvRenderRectBase *mapRect = nullptr;
    OvRenderRectBase *layoutRect = nullptr;
    OvMonitorItem *item = nullptr;
    QString password;
    // Known when the record is made: a removed item may be gone by apply.
    bool screen = false;

    bool isRemoved() const { return state == Removed; }
};
