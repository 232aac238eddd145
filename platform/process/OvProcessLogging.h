#pragma once
// Logging category of the process, desktop, power and device layer.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcOvProcess)
