#pragma once
// Shared by the main window's tests: one settings root per test program, set
// before the settings store is made, and a daemon link that records what it
// is asked to do (installed while it lives).
#include "shell/OvDaemonLink.h"

#include "ovconfig/OvConfiger.h"

#include <QList>
#include <QPair>
#include <QTemporaryDir>

inline void useTestSettingsRoot()
{
    static QTemporaryDir root;
    static bool set = false;
    if (!set) {
        OvConfiger::setDefaultRegRoot(root.path());
        set = true;
    }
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
