#pragma once
// Events the main window's mouse handlers and its hit test post to its
// frame's state machine.
#include "statemachine/Event.h"

namespace OvAssistanterSpace__ {
OV_DECLARE_EVENT(ViewMoveEvent)   // QPoint, window coordinates
OV_DECLARE_EVENT(ViewDragEvent)   // QPoint, screen coordinates
OV_DECLARE_EVENT(ViewPressEvent)  // QPoint, window coordinates
OV_DECLARE_EVENT(ViewLeaveEvent)
OV_DECLARE_EVENT(ViewBoundEvent)  // int, edge flags
OV_DECLARE_EVENT(ViewHeaderEvent)
OV_DECLARE_EVENT(ViewNoneEvent)

struct ViewEvents
{
    using Move = ViewMoveEvent;
    using Drag = ViewDragEvent;
    using Press = ViewPressEvent;
    using Leave = ViewLeaveEvent;
    using Bound = ViewBoundEvent;
    using Header = ViewHeaderEvent;
    using None = ViewNoneEvent;
};
}
