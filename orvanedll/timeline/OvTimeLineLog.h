#pragma once
// The log category of the time line.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTimeLine)
