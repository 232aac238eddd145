#include "features/creation/OvCreationLog.h"

Q_LOGGING_CATEGORY(lcCreation, "orvane.creation")
