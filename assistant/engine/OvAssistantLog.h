#pragma once
// The logging category of the assistant's engine.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAssistant)
