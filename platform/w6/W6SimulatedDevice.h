#pragma once
// A W6 device that shows nothing and records every call with its window
// record or parameter block byte for byte; it holds the cards it is made
// with and hands them out as its full read. A connection succeeds (or
// fails, when told to) and the full read completes at once; the notices
// come from a thread of the device's own when told to, as a library's may.
// Unless made otherwise it installs itself in the manager for its lifetime.
#include "w6/IUpdateAction.h"
#include "w6/IW6Func.h"
#include "w6/W6CardsManager.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class W6SimulatedDevice : public IW6Func
{
public:
    struct Call
    {
        // "open", "property", "order", "close", "play", "pause", "apply",
        // "inputPort", "outputPort", "connectSerial", "connectNetwork",
        // "readAllData", "hardwareInfo", "deviceInfo", "prepareStage",
        // "switchEffect", "inputInfo"
        QString operation;
        int mode = 0;
        QByteArray record;   // open and property: the window; ports: the block
        int first = 0;       // order, close (index), apply (mask), ports (card), prepareStage, switchEffect (frames), connect (port)
        int second = 0;      // order, ports (port number), connect (baud rate)
    };
    enum Installing { InstallsItself, StandsAlone };

    explicit W6SimulatedDevice(const QList<W6CardsManager::CardPtr> &cards = {}, Installing installing = InstallsItself);
    ~W6SimulatedDevice() override;

    void connectSerial(int comPort, int baudRate) override;
    void connectNetwork(const int *device, const int *local, int port) override;
    void setUpdateAction(IUpdateAction *receiver) override { m_receiver = receiver; }
    void readAllData() override;
    void readHardwareInfo(unsigned char *info) override;
    int readDeviceInfo() override;
    void applyChanges(int mask) override;
    void setOutputPort(int card, int port, const QByteArray &block) override;
    void setInputPort(int card, int port, const QByteArray &block) override;
    void openWindow(int mode, const W6WindowRecord &record) override;
    void changeWindowProperty(int mode, const W6WindowRecord &record) override;
    void updateWindowOrder(int mode, int first, int second) override;
    void closeWindow(int mode, int index) override;
    void prepareStage(int stage) override;
    void setSwitchEffect(W6SwitchEffect effect) override;
    QByteArray inputPortInfo(int card, int port) override;
    void play() override;
    void pause() override;
    QList<W6CardsManager::CardPtr> readCards() override { return m_cards; }

    QVector<Call> calls;
    QStringList operations() const;
    // Every call appended is also handed here (the library's call log).
    std::function<void(const Call &)> onCall;
    // The device addresses of the last network connection.
    QString lastNetworkTarget;

    void setConnectResult(bool succeeds) { m_connects = succeeds; }
    void setNoticesFromOwnThread(bool on) { m_ownThread = on; }
    IUpdateAction *receiver() const { return m_receiver; }

private:
    void record(const Call &call);
    void notify(const std::function<void(IUpdateAction *)> &notice);

    QList<W6CardsManager::CardPtr> m_cards;
    IUpdateAction *m_receiver = nullptr;
    bool m_installed = false;
    bool m_connects = true;
    bool m_ownThread = false;
};
