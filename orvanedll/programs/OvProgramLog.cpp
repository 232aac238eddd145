#include "programs/OvProgramLog.h"

Q_LOGGING_CATEGORY(lcProgram, "orvane.programs")
