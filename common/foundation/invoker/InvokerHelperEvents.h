#pragma once
// The two event kinds of the invoker's own state machine: one carries the work
// in its callback (and is deferrable, so it waits while an action runs), the
// other marks the end of the running action.
#include "statemachine/Event.h"

namespace InvokerHelperSpace__ {
OV_DECLARE_EVENT(ExecuteActionEvent)
OV_DECLARE_EVENT(ExecuteActionDoneEvent)
}
