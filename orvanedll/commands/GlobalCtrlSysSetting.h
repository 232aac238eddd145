#pragma once
// Writes a map of settings and announces the written keys on the bus
// (message 1102). A map received from a peer station writes only the keys
// whose sync roles include this station's role, and never a secret (a
// password is set on each station, not sent).
#include "commands/GlobalCtrlCommand.h"

#include <QVariantMap>

namespace CmdImpl::GlobalCtrl {

class SysSetting : public GlobalCtrlCommand
{
public:
    explicit SysSetting(const QVariantMap &settings);
    explicit SysSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override;

    const QVariantMap &settings() const { return m_settings; }
    // The keys the last redo wrote.
    const QStringList &writtenKeys() const { return m_written; }

    // The map stored under "_key0": any associative value, else empty.
    static QVariantMap settingsFromPack(const OvDataPack &pack);

private:
    bool appliesHere(const QString &key) const;

    QVariantMap m_settings;
    QStringList m_written;
};

} // namespace CmdImpl::GlobalCtrl
