#include "remote/websocket/OvRemoteLog.h"

Q_LOGGING_CATEGORY(lcRemote, "orvane.remote")
