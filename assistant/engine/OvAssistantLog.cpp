#include "engine/OvAssistantLog.h"

Q_LOGGING_CATEGORY(lcAssistant, "orvane.assistant")
