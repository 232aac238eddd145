#pragma once
// The logging category of the media items ("orvane.media").
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMedia)
