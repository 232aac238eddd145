#pragma once
// Events the framed dialog's mouse handlers and its hit test post to its
// frame's state machine.
#include "statemachine/Event.h"

namespace OvFrameDialogSpace__ {
OV_DECLARE_EVENT(AdapterMoveEvent)   // QPoint, frame coordinates
OV_DECLARE_EVENT(AdapterDragEvent)   // QPoint, screen coordinates
OV_DECLARE_EVENT(AdapterPressEvent)  // QPoint, frame coordinates
OV_DECLARE_EVENT(AdapterLeaveEvent)
OV_DECLARE_EVENT(AdapterBoundEvent)  // int, edge flags
OV_DECLARE_EVENT(AdapterHeaderEvent)
OV_DECLARE_EVENT(AdapterNoneEvent)

struct AdapterEvents
{
    using Move = AdapterMoveEvent;
    using Drag = AdapterDragEvent;
    using Press = AdapterPressEvent;
    using Leave = AdapterLeaveEvent;
    using Bound = AdapterBoundEvent;
    using Header = AdapterHeaderEvent;
    using None = AdapterNoneEvent;
};
}
