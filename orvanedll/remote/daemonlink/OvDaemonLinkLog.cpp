#include "remote/daemonlink/OvDaemonLinkLog.h"

Q_LOGGING_CATEGORY(lcDaemonLink, "DaemonLink")
