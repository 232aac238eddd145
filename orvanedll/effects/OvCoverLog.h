#pragma once
// The log category of cover shapes and their mask pictures.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCover)
