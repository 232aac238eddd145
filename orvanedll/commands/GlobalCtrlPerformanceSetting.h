#pragma once
// Run-time performance and diagnostic switches: writes each entry as a
// setting and hands the recognised ones to the player core (clock source,
// core log, decoding, rendering, clock synchronisation, the link to an
// outside monitoring tool).
//
// These switches can blank the output or send data out of the machine, so
// only the keys below are taken, only from this station or a proven control
// end or master, and a monitoring address only when it is this machine or a
// station of the group.
#include "commands/GlobalCtrlCommand.h"

#include <QVariantMap>

namespace CmdImpl::GlobalCtrl {

class PerformanceSetting : public GlobalCtrlCommand
{
public:
    explicit PerformanceSetting(const QVariantMap &settings);
    explicit PerformanceSetting(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    int type() const override;

    const QVariantMap &settings() const { return m_settings; }

    // The keys the command takes, in the order their effects run, then the
    // ones that are only written.
    static const QStringList &recognisedKeys();
    static bool isAllowedMonitorAddress(const QString &address);

    static constexpr quint16 clockSyncMasterPort = 57000;
    static constexpr quint16 clockSyncOffPort = 50000;
    static constexpr quint16 monitorPort = 65432;

private:
    // The map without unknown keys and without a monitoring address (and its
    // switch) that points elsewhere; each drop is logged.
    QVariantMap acceptedSettings() const;
    void applyToPlayer(const QString &key, const QVariant &value, const QVariantMap &accepted) const;

    QVariantMap m_settings;
};

} // namespace CmdImpl::GlobalCtrl
