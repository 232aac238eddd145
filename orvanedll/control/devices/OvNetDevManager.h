#pragma once
// The UDP control devices, one per local port. Start-up opens the
// central-control device on port 5000 with its protocol and greets the
// configured controller; port 3040 listens for text commands only while
// "CentralControlTextCommands" is on. A changed "ControlAddress" is greeted
// at once; a changed bind address rebinds both. Commands that panels send
// go out from one ephemeral socket, so a send never opens a listener.
// One object for the process, on the main thread.
#include <QList>
#include <QObject>
#include <QRecursiveMutex>

#include <functional>

class OvControlDev;
class OvDevProtocol;
class OvNetControlDev;
class QUdpSocket;

class OvNetDevManager : public QObject
{
    Q_OBJECT
public:
    using ProtocolMaker = std::function<OvDevProtocol *(OvControlDev *)>;

    OvNetDevManager();
    ~OvNetDevManager() override;
    static OvNetDevManager *instance();
    // The protocol start-up gives the port-5000 device (and 3040's, whose
    // text commands it carries out).
    static void setCentralProtocolMaker(ProtocolMaker maker);

    virtual OvNetControlDev *acquire(int port, const QString &address);
    virtual bool changePort(int oldPort, int newPort, const QString &address);
    virtual void clear();
    virtual QList<OvNetControlDev *> devices();
    virtual OvNetControlDev *find(int port);
    virtual void greetController();
    // One datagram to address:port from the ephemeral socket.
    virtual bool sendTo(int port, const QString &address, const char *data, qint64 length);

    void startCentralControl();

protected:
    void customEvent(QEvent *event) override;

private:
    void settingsChanged(const QStringList &keys);
    void followTextCommandSwitch();
    OvNetControlDev *withProtocol(OvNetControlDev *device);

    QList<OvNetControlDev *> m_devices;
    QRecursiveMutex m_listLock;
    QUdpSocket *m_sendSocket = nullptr;
    bool m_started = false;
};
