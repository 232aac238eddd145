#pragma once
// The logging category of the cloud-platform link and its commands.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCloud)
