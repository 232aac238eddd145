#pragma once
// The records that daemon-link commands and the daemons' messages carry.
// Each writes itself into a data pack and reads itself back, key by key; the
// main program and the daemon share these classes, so both sides agree on
// every key, type and default. A key missing from a pack reads as an empty
// text, 0, an empty list or false, not as the constructor's default.
#include "datapack/OvDataPack.h"

#include <QString>

namespace OvDaemonLib {

// The base of the command records: the machine a command is meant for, or
// that an answer comes from, by the name the daemons know its daemon by.
class OvCommandeBase
{
public:
    virtual ~OvCommandeBase() = default;

    virtual void toPack(OvDataPack pack) const;
    virtual void fromPack(OvDataPack pack);

    QString connectName;
};

} // namespace OvDaemonLib
