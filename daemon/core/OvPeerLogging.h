#pragma once
// The peer network's logging category ("网络"), shared by the core and the
// daemon that runs it.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDaemonNetwork)
