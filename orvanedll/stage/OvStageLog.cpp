#include "stage/OvStageLog.h"

Q_LOGGING_CATEGORY(lcStage, "orvane.stage")
