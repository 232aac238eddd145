#include "features/wordart/OvWordArtLog.h"

Q_LOGGING_CATEGORY(lcWordArt, "orvane.wordart", QtInfoMsg)
