#pragma once
// The events of a layer row's gesture machine, keyed by their type names.
// A mouse payload is the Qt mouse event being filtered: every event that
// follows from it is handled before the row's filter returns.
#include "statemachine/Event.h"

namespace __OvTimeLayerItemSpace {
OV_DECLARE_EVENT(MoveEvent)
OV_DECLARE_EVENT(PressEvent)
OV_DECLARE_EVENT(PressEvent2)
OV_DECLARE_EVENT(ReleaseEvent)
OV_DECLARE_EVENT(BeginDragEvent)
OV_DECLARE_EVENT(DragMoveEvent)
OV_DECLARE_EVENT(EndDragEvent)
OV_DECLARE_EVENT(LeaveEvent)
OV_DECLARE_EVENT(LeaveEvent2)
OV_DECLARE_EVENT(MoveOutEvent)
OV_DECLARE_EVENT(MoveBoundEvent)
OV_DECLARE_EVENT(MoveInEvent)
OV_DECLARE_EVENT(MouseMenuEvent)
} // namespace __OvTimeLayerItemSpace
