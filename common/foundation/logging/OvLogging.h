#pragma once
// Logging categories shared by the foundation. Each area of the program adds
// its own category next to its code; "Orvane" is the general one.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcOrvane)
