#include "app/OvDaemonLogging.h"

Q_LOGGING_CATEGORY(lcDaemonGeneral, "通用")
Q_LOGGING_CATEGORY(lcDaemonNetwork, "网络")
