#include "library/OvLibraryLog.h"

Q_LOGGING_CATEGORY(lcLibrary, "orvane.library")
