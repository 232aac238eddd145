#include "timeline/OvTimeLineLog.h"

Q_LOGGING_CATEGORY(lcTimeLine, "orvane.timeline")
