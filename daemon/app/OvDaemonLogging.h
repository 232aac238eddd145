#pragma once
// The daemon's two logging categories: general messages ("通用") and the
// peer network ("网络", the core's). The system actions log without a category.
#include "core/OvPeerLogging.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDaemonGeneral)
