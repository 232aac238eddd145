#pragma once
// A control device that listens on one UDP port (OSC, Art-Net DMX): it binds
// its socket on the configured interface address, reads every pending
// datagram on readyRead, drops those from senders outside the allowed list
// (logged once per sender every few seconds, with how many were dropped) and
// hands the rest to the subclass one by one, so that a bad
// datagram never holds back the ones behind it. It follows its settings
// through bus message 1102: when the written keys include its switch, its
// port or the bind address, it closes and opens again while switched on.
// Main thread only.
#include "control/external/OvExternalControlDevice.h"

#include <QHash>
#include <QStringList>

#include <memory>

class QNetworkDatagram;
class QUdpSocket;

class OvUdpControlDevice : public OvExternalControlDevice
{
    Q_OBJECT
public:
    enum { SettingsChangedMessage = 1102 };
    static constexpr int receiveBufferBytes = 4 * 1024 * 1024;

    OvUdpControlDevice(ECD_Type type, const char *className, const QString &enableKey);
    ~OvUdpControlDevice() override;

    bool open(const ECD_ID &id) override;
    bool close(const ECD_ID &id) override;
    bool isOpened(const ECD_ID &id) const override;
    void enumerate() override {}
    // The port the socket is bound to; 0 while closed.
    quint16 boundPort() const;
    // Opens when the switch setting is on, else closes.
    bool followSettings();

public slots:
    void readPendingDatagrams();

protected:
    void customEvent(QEvent *event) override;
    virtual quint16 configuredPort() const = 0;
    virtual QStringList watchedKeys() const = 0;
    // One datagram of an allowed sender ("address:port").
    virtual void takeDatagram(const QByteArray &datagram, const QString &sender) = 0;

private:
    struct RefusedSender
    {
        qint64 loggedAt = 0;
        int dropped = 0;
    };
    static constexpr qint64 refusedLogIntervalMs = 5000;
    void noteRefusedSender(const QString &sender);

    const char *m_className;
    QString m_enableKey;
    std::unique_ptr<QUdpSocket> m_socket;
    QHash<QString, RefusedSender> m_refused;
};
