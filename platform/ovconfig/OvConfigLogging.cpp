#include "ovconfig/OvConfigLogging.h"

Q_LOGGING_CATEGORY(lcOvConfig, "orvane.config")
