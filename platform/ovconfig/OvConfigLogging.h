#pragma once
// Logging category of the settings store ("orvane.config").
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcOvConfig)
