#pragma once
// Logging category of the media libraries.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLibrary)
