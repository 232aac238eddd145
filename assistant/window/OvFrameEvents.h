#pragma once
// Events the mouse handlers and the hit test of a framed window (the main
// window and the framed dialogs) post to its frame's state machine. Each
// window runs a machine of its own, so one set of events serves both.
#include "statemachine/Event.h"

namespace OvFrameSpace__ {
OV_DECLARE_EVENT(FrameMoveEvent)   // QPoint, window or frame coordinates
OV_DECLARE_EVENT(FrameDragEvent)   // QPoint, screen coordinates
OV_DECLARE_EVENT(FramePressEvent)  // QPoint, window or frame coordinates
OV_DECLARE_EVENT(FrameLeaveEvent)
OV_DECLARE_EVENT(FrameBoundEvent)  // int, edge flags
OV_DECLARE_EVENT(FrameHeaderEvent)
OV_DECLARE_EVENT(FrameNoneEvent)

struct FrameEvents
{
    using Move = FrameMoveEvent;
    using Drag = FrameDragEvent;
    using Press = FramePressEvent;
    using Leave = FrameLeaveEvent;
    using Bound = FrameBoundEvent;
    using Header = FrameHeaderEvent;
    using None = FrameNoneEvent;
};
}
