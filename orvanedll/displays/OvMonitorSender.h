#pragma once
// One NDI or Spout send of an output: the player core's sender object, made
// on the first enabled configuration, and the configuration it runs with.
// A configuration is stored only once it has been carried out; a sender that
// runs is not restarted when only its inputs are fed again (a restart would
// drop frames at every refresh), only when its size, rate or name change.
// The sender is stopped, removed from the player and released with this
// object. Main thread only.
#include "shell/st_MonitorInfoStru.h"

#include <QByteArray>
#include <QString>

struct IOrvaneOutput;
struct IVideoPlayerCOM;
struct OvMonitorSendInputs;

class OvMonitorSender
{
public:
    enum Kind { Ndi, Spout };

    explicit OvMonitorSender(Kind kind) : m_kind(kind) {}
    ~OvMonitorSender();
    OvMonitorSender(const OvMonitorSender &) = delete;
    OvMonitorSender &operator=(const OvMonitorSender &) = delete;

    // The sender object; null when none was made or its player core has gone.
    IOrvaneOutput *output() const;
    bool isRunning() const { return m_running; }
    Kind kind() const { return m_kind; }

    // Stops a running sender (the object stays for the next start).
    void stop();
    // Makes the sender object when there is none; false when the player
    // makes none.
    bool ensureOutput();
    // Feeds, sizes, names and starts the sender; `inputs` null leaves the
    // inputs, size and name as they are (a window without a render target).
    // False when the sender refuses any step.
    bool run(const st_MonitorSendConfig &config, const QString &name, const OvMonitorSendInputs *inputs);
    // Replaces the inputs only.
    bool feed(const OvMonitorSendInputs &inputs);

    // What a sender with the configuration and name runs as, "off" for a
    // configuration that is off: two equal keys need no restart.
    static QByteArray sendKey(const st_MonitorSendConfig &config, const QString &name);
    // The key of what this sender runs with, "off" while it does not run.
    QByteArray runningKey() const;

    // "<output name>(<address>)".
    static QString senderName(const QString &outputName, const QString &address);
    // The machine's address as the network adapter found it, "" without one.
    static QString localAddress();

private:
    IVideoPlayerCOM *player() const;
    // A sender whose player core has gone went with it: it is forgotten and
    // never called again (the next start makes one on the present core).
    void forgetOrphanedOutput();

    Kind m_kind;
    IOrvaneOutput *m_output = nullptr;
    IVideoPlayerCOM *m_owner = nullptr;  // the player that made m_output
    bool m_running = false;
    st_MonitorSendConfig m_runningConfig;
    QString m_runningName;
};
