#pragma once
// What a peer connection and its command channel need of the network core
// that owns them: the table of requests this process answers, the station
// secret, the category its log lines go to, the texts of its replies,
// where received commands go,
// whether a relation may be built with a peer of a role, and the lock-step
// requests. The main program's core and the daemon's core each give their
// own. Called on the core's thread.
#include "network/link/OvCommandChannel.h"

#include "datapack/OvDataPack.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QVariant>

class OvConnection;
class OvTransferEndpoint;
class OvRequestTable;

class OvConnectionOwner
{
public:
    virtual ~OvConnectionOwner() = default;

    virtual const OvRequestTable &requestTable() const = 0;
    virtual QByteArray stationSecret() const = 0;
    virtual const QLoggingCategory &logCategory() const = 0;
    // A command from a peer that passed the challenge and response.
    virtual void receiveCommand(OvConnection *connection, int type, const OvDataPack &pack) = 0;
    // Whether this station takes a relation with a peer asking in `role`.
    virtual bool acceptsRole(int role) const = 0;
    // Whether it takes the relation the connection asks for, with the
    // request's pack (the proof of this station's access password at
    // index 2): by default the role decides alone.
    virtual bool acceptsRelation(OvConnection *connection, int role, const OvDataPack &pack)
    {
        Q_UNUSED(connection) Q_UNUSED(pack)
        return acceptsRole(role);
    }
    // Whether the proof at index 0 answers this station's access password
    // (request -10); no owner has one by default.
    virtual bool acceptsPasswordProof(OvConnection *connection, const OvDataPack &pack)
    {
        Q_UNUSED(connection) Q_UNUSED(pack)
        return false;
    }
    // The text of a reply that carries an answer, and of the reply to a type
    // no handler takes (the daemon's core sends empty texts in both).
    virtual QString answeredText() const { return QString::fromUtf8(OvCommandChannel::answeredText); }
    virtual QString unknownText(int type) const
    {
        Q_UNUSED(type)
        return QString::fromUtf8(OvCommandChannel::unknownText);
    }
    // What moves files over the connection's new transfer socket (owned by
    // the connection); none by default, so transfers are answered as by a
    // connection without a transfer channel.
    virtual OvTransferEndpoint *makeTransferEndpoint(OvConnection *connection)
    {
        Q_UNUSED(connection)
        return nullptr;
    }
    // A lock-step request (-7, -8 or -9) from the connection.
    virtual QVariant syncRequest(OvConnection *connection, int type, const OvDataPack &pack)
    {
        Q_UNUSED(connection) Q_UNUSED(type) Q_UNUSED(pack)
        return QVariant();
    }
};
