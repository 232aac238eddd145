#pragma once
// The log category of the media creation dialogs.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCreation)
