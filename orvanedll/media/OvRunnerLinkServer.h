#pragma once
// The local server to which runner processes connect back. Only processes of
// this user may connect; each must first write the link id it was started
// with (a braced UUID, no envelope) and is handed to the link waiting for that
// id. An id is taken once: a second connection with it is refused. The id is
// read without blocking, and whatever follows it goes to the link as
// envelopes.
#include <QHash>
#include <QObject>
#include <QPointer>

class OvCrossProcessTransfer;
class QLocalServer;
class QLocalSocket;

class OvRunnerLinkServer : public QObject
{
    Q_OBJECT
public:
    static constexpr int linkIdLength = 38;  // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"

    explicit OvRunnerLinkServer(QObject *parent = nullptr);
    ~OvRunnerLinkServer() override;

    // Listens on a new name made from a UUID; false (logged) when it cannot.
    bool listen();
    QString serverName() const;
    // The server, as parent of the links it serves.
    QLocalServer *localServer() const { return server; }

    // A new braced link id, pending for `transfer` until a runner connects
    // with it or the transfer goes.
    QString addPendingLink(OvCrossProcessTransfer *transfer);
    bool isPending(const QString &linkId) const { return pending.contains(linkId); }

    // How long a connection may take to write its id (tests shorten it).
    void setIdTimeout(int ms) { idTimeoutMs = ms; }

Q_SIGNALS:
    // A connection that was closed without reaching a link, and why (for the log and tests).
    void connectionRefused(QString why);
    void linkAttached(QString linkId);

private:
    void acceptConnections();
    void readLinkId(QLocalSocket *socket);
    void refuse(QLocalSocket *socket, const QString &why);

    QLocalServer *server = nullptr;
    QHash<QString, QPointer<OvCrossProcessTransfer>> pending;
    int idTimeoutMs = 1000;
};
