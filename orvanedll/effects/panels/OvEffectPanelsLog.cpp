#include "effects/panels/OvEffectPanelsLog.h"

Q_LOGGING_CATEGORY(lcEffectPanels, "orvane.effects.panels")
