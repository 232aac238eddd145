#include "media/OvMediaLog.h"

Q_LOGGING_CATEGORY(lcMedia, "orvane.media")
