#pragma once
// How the remote windows hand a record to the local daemon: written into a
// new pack and sent as one daemon-link command. The access password the
// user entered for the target station goes along under "accessPassword";
// the local daemon turns it into the proof the target checks and sends the
// password no further. False when the command did not leave (link down),
// so a caller can say so instead of taking it for done.
#include "datapack/OvDataPack.h"

#include <QString>
#include <functional>

namespace OvDaemonLib {
class OvCommandeBase;
}

class OvDaemonCommandSender
{
public:
    using Sender = std::function<bool(int type, const OvDataPack &pack)>;

    // `passwordKey`: the full key of the station whose password proves the
    // command (empty: none goes along).
    static bool send(int type, const OvDaemonLib::OvCommandeBase &record, const QString &passwordKey = QString());
    // Replaces the daemon link (suites record the commands); null restores it.
    static void setSender(Sender sender);

private:
    static Sender &replacement();
};
