#include "effects/OvCoverLog.h"

Q_LOGGING_CATEGORY(lcCover, "orvane.effects.cover")
