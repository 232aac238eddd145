#pragma once
// A process's table of the station requests it answers: request id to
// handler. The command channel looks every received request up here. A
// handler of a negative id (the connection's own requests) is called on the
// channel's thread with the connection; any other on the main thread, with
// no connection, only with the facts of the connection it came by.
//
// Filled while the process starts, read afterwards; the table itself is
// not locked.
#include "network/link/OvRequestConnection.h"

#include "datapack/OvDataPack.h"

#include <QMap>
#include <QVariant>

#include <functional>

class OvConnection;

class OvRequestTable
{
public:
    using Handler =
        std::function<QVariant(OvConnection *connection, const OvRequestConnection &sender, const OvDataPack &pack)>;

    // A second insert of an id replaces the first.
    void insert(int id, Handler handler) { m_handlers.insert(id, std::move(handler)); }
    // Null for an id no one registered.
    const Handler *find(int id) const;
    bool contains(int id) const { return m_handlers.contains(id); }
    QList<int> ids() const { return m_handlers.keys(); }

private:
    QMap<int, Handler> m_handlers;
};
