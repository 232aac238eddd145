#pragma once
// Shared by the main window's tests: one settings root per test program, set
// before the settings store is made, and a daemon link that records what it
// is asked to do (installed while it lives).
#include "remote/OvDaemonLink.h"

#include "ovconfig/OvConfiger.h"

#include <QList>
#include <QPair>
#include <QTemporaryDir>

// A death test's child process is the same program started again and ends
// without running destructors, so it takes its parent's folder (handed down in
// the environment) instead of making one of its own that would be left behind.
inline void useTestSettingsRoot()
{
    static const char *const inherited = "ORVANE_TEST_SETTINGS_ROOT";
    static bool set = false;
    if (set)
        return;
    set = true;
    const QByteArray parentRoot = qgetenv(inherited);
    if (!parentRoot.isEmpty()) {
        OvConfiger::setDefaultRegRoot(QString::fromLocal8Bit(parentRoot));
        return;
    }
    static QTemporaryDir root;
    qputenv(inherited, root.path().toLocal8Bit());
    OvConfiger::setDefaultRegRoot(root.path());
}

class OvRecordingDaemonLink : public OvDaemonLink
{
public:
    OvRecordingDaemonLink() { install(this); }
    ~OvRecordingDaemonLink() override { install(nullptr); }
    bool isConnected() const override { return connected; }
    void sendCommand(int type, const OvDataPack &pack) override { sent.append({type, pack}); }
    void stop() override { ++stops; }

    bool connected = false;
    QList<QPair<int, OvDataPack>> sent;
    int stops = 0;
};
