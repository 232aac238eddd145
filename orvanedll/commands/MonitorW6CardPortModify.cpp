#include "commands/MonitorW6CardPortModify.h"

#include "w6/W6CardsManager.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Monitor {

namespace {
const OvCMD::CommandRegistration<W6CardPortModify> portRegistration(W6CardPortModifyId);

OvDataPack portFields(const st_W6Port &port)
{
    OvDataPack fields;
    fields.setValue(QStringLiteral("iCard"), port.iCard);
    fields.setValue(QStringLiteral("iPort"), port.iPort);
    fields.setValue(QStringLiteral("iActive"), port.iActive);
    fields.setValue(QStringLiteral("iWidth"), port.iWidth);
    fields.setValue(QStringLiteral("iHeight"), port.iHeight);
    fields.setValue(QStringLiteral("sName"), port.sName);
    fields.setValue(QStringLiteral("sDisplayName"), port.sDisplayName);
    return fields;
}

std::shared_ptr<st_W6Port> portOf(const OvDataPack &fields)
{
    auto port = std::make_shared<st_W6Port>();
    port->iCard = fields.value(QStringLiteral("iCard")).toInt();
    port->iPort = fields.value(QStringLiteral("iPort")).toInt();
    port->iActive = fields.value(QStringLiteral("iActive")).toInt();
    port->iWidth = fields.value(QStringLiteral("iWidth")).toInt();
    port->iHeight = fields.value(QStringLiteral("iHeight")).toInt();
    port->sName = fields.valueText(QStringLiteral("sName"));
    port->sDisplayName = fields.valueText(QStringLiteral("sDisplayName"));
    return port;
}
} // namespace

W6CardPortModify::W6CardPortModify(const std::shared_ptr<st_W6Port> &port, int kind, bool save)
    : MonitorCommand(0x05), m_port(port), m_kind(kind), m_save(save)
{
    setArg(0, kind);
    OvDataPack pack = args();
    setArg(1, pack.childCount());
    pack.appendChild(port ? portFields(*port) : OvDataPack());
    setArg(2, save);
}

W6CardPortModify::W6CardPortModify(const OvDataPack &pack)
    : MonitorCommand(pack, 3, 0x05), m_kind(arg(0).toInt()), m_save(arg(2).toBool())
{
    bool isIndex = false;
    const int child = arg(1).toInt(&isIndex);
    m_port = portOf(isIndex && child >= 0 && child < pack.childCount() ? pack.childAt(child) : OvDataPack());
    // A peer's port is an input port only for kind 0.
    if (m_kind != 0)
        m_kind = 1;
}

void W6CardPortModify::redo()
{
    W6CardsManager::instance()->modifyPort(m_port, m_kind, m_save);
}

} // namespace CmdImpl::Monitor
