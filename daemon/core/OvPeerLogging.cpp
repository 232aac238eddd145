#include "core/OvPeerLogging.h"

Q_LOGGING_CATEGORY(lcDaemonNetwork, "网络")
