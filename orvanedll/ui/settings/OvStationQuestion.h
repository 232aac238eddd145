#pragma once
// Asks another station a request and waits for its answer, turning events
// except user input meanwhile (so the network and the bus go on while
// clicks and keys wait). Main thread only.
#include "datapack/OvDataPack.h"

#include <QVariant>

namespace OvStationQuestion {

constexpr int defaultWaitMs = 10000;

// The answer; an invalid variant when there is no station network, the
// request could not be sent or no answer came in time.
QVariant ask(const QString &station, int type, const OvDataPack &pack = OvDataPack(), int waitMs = defaultWaitMs);

} // namespace OvStationQuestion
