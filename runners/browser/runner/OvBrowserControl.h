#pragma once
// The runner's end of its link to the main program: connects, names itself
// with the link id, makes the window, turns the main program's messages into
// calls on it, reports ready, loaded pages and finished setting phases, and
// ends the program on Quit, on disconnection or 30 s after the last
// heartbeat.
#include "envelope/OvEnvelopeReader.h"
#include "runner/OvBrowserMessage.h"

#include <QLocalSocket>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class OvBrowserRunner;

class OvBrowserControl : public QObject
{
    Q_OBJECT
public:
    static constexpr int connectTimeout = 2000;
    static constexpr int heartbeatTimeout = 30000;
    // Nothing the main program sends comes near this; more without an end
    // mark ends the link.
    static constexpr qsizetype receiveCapacity = 16 * 1024 * 1024;

    OvBrowserControl(const QString &serverName, const BrowserParams &params, const QString &linkId,
                     QObject *parent = nullptr);
    ~OvBrowserControl() override;

    // False when the main program was not reachable: no window was made.
    bool isConnected() const { return connected; }
    OvBrowserRunner *window() const { return runner.get(); }
    // How the link ends the program; the event loop's quit unless replaced.
    void setQuit(std::function<void()> quit) { quitProgram = std::move(quit); }

    void onReadyRead();
    void handleMessage(const OvBrowserMessage &message);

private:
    void startHeartbeatWatch();
    void sendReady();
    void onPageLoaded(bool success, const QImage &picture);
    void onSettingDone();
    void send(const QByteArray &envelope);
    void end(const char *reason);

    QLocalSocket socket;
    QTimer *heartbeat = nullptr;
    std::unique_ptr<OvBrowserRunner> runner;
    OvEnvelopeReader receiveBuffer{receiveCapacity};
    bool wasMuted = false;
    bool connected = false;
    std::function<void()> quitProgram;
};
