#include "logging/OvLogging.h"

Q_LOGGING_CATEGORY(lcOrvane, "Orvane")
