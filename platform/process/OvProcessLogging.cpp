#include "process/OvProcessLogging.h"

Q_LOGGING_CATEGORY(lcOvProcess, "orvane.process")
