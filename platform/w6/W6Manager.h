#pragma once
// The one owner of the W6 processor's device object. It loads the function
// library and makes the device (CreateW6Func) on first use, registers
// itself as the receiver of the library's notices, hands the device the
// switch-effect length, and, once a connection succeeds, either asks the
// device for all of its data (an empty card model) or, on a master station,
// pushes the stored cards' ports and both W6 stages' windows to it.
//
// No W6 library exists on this platform: without one (or when the factory
// gives no object) there is no device, isAvailable is false and the W6
// entries say why (unavailableReason). A device can be installed in its
// place: the simulated device of the tests.
//
// The library may give its notices on a thread of its own; each is posted
// to the manager's thread (the main thread) before it touches the device,
// the log or a signal.
#include "w6/IUpdateAction.h"
#include "w6/IW6Func.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class W6Manager : public QObject, public IUpdateAction
{
    Q_OBJECT
public:
    static W6Manager *instance();

    IW6Func *device() const { return m_device; }
    int isConnected() const { return connected; }
    bool isAvailable() const { return m_device != nullptr; }
    // Why there is no device; empty when there is one.
    QString unavailableReason() const;
    // Installs a device in place of the library's (not owned); null goes
    // back to the library's. A device that comes while the card model is
    // empty fills it with its cards.
    void install(IW6Func *device);

    // Dotted IPv4 text of four parts, each 0 to 255, into the four ints in
    // text order; false, and out unchanged, for anything else.
    static bool parseIPv4Address(const QString &text, int out[4]);

    // The log entry of the manager (source 4096); the product routes it to
    // its log list, until then it goes to the logging category.
    using LogSink = std::function<void(int source, const QString &text)>;
    static void installLogSink(LogSink sink);
    static void log(const QString &text);
    static constexpr int logSource = 4096;
    // Writes the programs of the W6 real stage and then of the W6 preview
    // stage to the device; installed by the product.
    static void installStageWriter(std::function<void()> writer);

    static constexpr int settingsChangedMessage = 1102;
    static constexpr int showWaitMessage = 2504;
    static constexpr int hideWaitMessage = 2505;
    static constexpr int masterRole = 2;

    // The library's notices, from any thread.
    void UpdateConnectState(bool connected) override;
    void UpdateAllData() override;
    void UpdateHardwareInfo() override;
    void UpdateDeviceInputInfo(int ignored, int card, int port) override;
    void UpdatePlayState(W6::W6_Play_Status status) override;

signals:
    void Signal_W6Connected(bool bConnected);
    void Signal_W6HardwareInfoChanged();
    void Signal_W6DeviceInputInfoChanged();
    void Signal_W6PlayStateChanged(int nStatus);

public slots:
    void onConnectW6Succeeded(bool connected);
    void onReadDeviceInfo();

protected:
    void customEvent(QEvent *event) override;

private:
    W6Manager();
    void connectStateChanged(bool state);
    void allDataRead();
    void hardwareInfoChanged();
    void deviceInputInfoChanged(int card, int port);
    void applySwitchEffect();
    static bool isMaster();

    bool autoRelease = true;
    IW6Func *m_device = nullptr;
    IW6Func *m_libraryDevice = nullptr;   // owned
    QString m_unavailable;
    QByteArray hardwareInfo;
    int connected = 0;
};
