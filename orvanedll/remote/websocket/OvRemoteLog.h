#pragma once
// The logging category of the remote-control service ("orvane.remote").
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRemote)
