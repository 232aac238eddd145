#include "app/OvDaemonLogging.h"

Q_LOGGING_CATEGORY(lcDaemonGeneral, "通用")
