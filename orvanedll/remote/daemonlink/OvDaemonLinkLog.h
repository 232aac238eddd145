#pragma once
// The daemon link's log lines, in both programs.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDaemonLink)
