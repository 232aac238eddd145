#pragma once
// Hands a loopback station's requests to the station request table, as the
// station network does: each registered id answers through the table with
// the request's connection (name, address, role, proof), a request with the
// wait flag is asked again every 100 ms until true or its wait is over, and
// an unreadable pack is answered with nothing. Every connection's request
// is delivered, proven or not, so that the table's own checks decide.
// Header-only, so only suites that link the command library pull it in.
#include "support/OvLoopbackStation.h"

#include "shell/OvRequestHandlerMap.h"

#include "datapack/OvDataPack.h"

namespace OvTest {

inline void answerRequestsFromTable(LoopbackStation &station)
{
    station.deliverUnproven = true;
    for (const auto &entry : OvRequestHandlerMap::entries()) {
        const int id = entry.first;
        station.setHandler(id, [id](const LoopbackStation::Request &request) -> QVariant {
            OvDataPack pack;
            if (!request.pack.isEmpty() && !OvDataPack::tryFromByteArray(request.pack, pack))
                return QVariant();
            const OvRequestConnection connection{request.connection, request.peerAddress, request.role, request.proven};
            const OvRequestHandlerMap::Answer answer =
                request.wait ? OvRequestHandlerMap::answerWaiting(id, &connection, pack, request.waitMs)
                             : OvRequestHandlerMap::answer(id, &connection, pack);
            return answer.result;
        });
    }
}

} // namespace OvTest
