#pragma once
// Writes a map of settings and announces the written keys on the bus
// (message 1102). A map received from a peer station writes only the keys
// whose sync roles include this station's role.
#include "command/OvCommandBase.h"

#include <QStringList>
#include <QVariantMap>

namespace CmdImpl::GlobalCtrl {

class SysSetting : public OvCMD::OvCommandBase
{
public:
    explicit SysSetting(const QVariantMap &settings);
    explicit SysSetting(const OvDataPack &pack);

    void redo() override;
    void undo() override {}
    int type() const override;

    const QVariantMap &settings() const { return m_settings; }
    // The keys the last redo wrote.
    const QStringList &writtenKeys() const { return m_written; }

    // The map stored under "_key0": any associative value, else empty.
    static QVariantMap settingsFromPack(const OvDataPack &pack);

protected:
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    bool appliesHere(const QString &key) const;

    QVariantMap m_settings;
    QStringList m_written;
};

} // namespace CmdImpl::GlobalCtrl
