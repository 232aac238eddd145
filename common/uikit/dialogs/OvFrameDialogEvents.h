#pragma once
// Events the framed dialog's mouse handlers post to its state machine.
#include "statemachine/Event.h"

namespace OvFrameDialogSpace__ {
OV_DECLARE_EVENT(AdapterMoveEvent)   // QPoint, frame coordinates
OV_DECLARE_EVENT(AdapterPressEvent)  // QPoint, frame coordinates
OV_DECLARE_EVENT(AdapterDragEvent)   // QPoint, global
OV_DECLARE_EVENT(AdapterBoundEvent)  // int, edge bits
OV_DECLARE_EVENT(AdapterNoneEvent)
OV_DECLARE_EVENT(AdapterHeaderEvent)
OV_DECLARE_EVENT(AdapterLeaveEvent)
}
