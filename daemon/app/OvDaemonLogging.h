#pragma once
// The daemon's two logging categories: general messages ("通用") and the
// peer network ("网络"). The system actions log without a category.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDaemonGeneral)
Q_DECLARE_LOGGING_CATEGORY(lcDaemonNetwork)
