#include "commands/MonitorW6CardPortModify.h"

#include "commands/OvContentArgReader.h"
#include "commands/OvContentArgWriter.h"
#include "displays/W6MonitorItem.h"
#include "displays/W6MonitorManager.h"
#include "shell/st_MonitorInfoStru.h"
#include "w6/W6CardsManager.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Monitor {

namespace {
const OvCMD::CommandRegistration<W6CardPortModify> portRegistration(W6CardPortModifyId);

OvDataPack portFields(const st_W6Port &port)
{
    OvDataPack fields;
    for (const auto &field : port.fields())
        fields.setValue(field.first, field.second);
    return fields;
}
} // namespace

W6CardPortModify::W6CardPortModify(const std::shared_ptr<st_W6Port> &port, int kind, bool save)
    : MonitorCommand(0x05), m_port(port), m_kind(kind), m_save(save)
{
    // A connection pushes every port of every card as one of these, and
    // mostly no peer listens: the pack is written only when the station
    // network asks for it, which it does before the command runs.
    deferArgs();
}

void W6CardPortModify::writeDeferredArgs()
{
    setArg(0, m_kind);
    OvContentArgWriter(args(), 1).record(m_port ? portFields(*m_port) : OvDataPack());
    setArg(2, m_save);
}

W6CardPortModify::W6CardPortModify(const OvDataPack &pack)
    : MonitorCommand(pack, 3, 0x05), m_kind(arg(0).toInt() == 0 ? 0 : 1), m_save(arg(2).toBool())
{
    m_port = portFromPack(OvContentArgReader(args(), 1).record(), m_kind);
}

std::shared_ptr<st_W6Port> W6CardPortModify::portFromPack(const OvDataPack &fields, int kind)
{
    const int card = fields.value(QStringLiteral("iCard")).toInt();
    const int number = fields.value(QStringLiteral("iPort")).toInt();
    std::shared_ptr<st_W6Port> port;
    if (const std::shared_ptr<st_W6Port> stored = W6CardsManager::instance()->findPort(kind, card, number))
        port = stored->clone();
    else if (kind == W6CardsManager::InputCard)
        port = std::make_shared<st_W6InputPortInfo>();
    else
        port = std::make_shared<st_W6OutputPortInfo>();
    port->readFields([&fields](const QString &key) { return fields.contains(key) ? fields.value(key) : QVariant(); });
    port->iCard = card;
    port->iPort = number;
    return port;
}

void W6CardPortModify::redo()
{
    W6CardsManager *cards = W6CardsManager::instance();
    if (!cards->sendPort(m_port, m_kind))
        return;
    if (m_kind == W6CardsManager::OutputCard)
        followW6Output();
    cards->replacePort(m_port, m_kind == W6CardsManager::InputCard);
    if (m_save)
        cards->applyChanges(m_kind == W6CardsManager::InputCard ? W6CardsManager::inputPortsMask
                                                                 : W6CardsManager::outputPortsMask);
}

void W6CardPortModify::followW6Output() const
{
    const auto *output = static_cast<const st_W6OutputPortInfo *>(m_port.get());
    for (OvMonitorItem *screen : W6MonitorManager::instance()->screens()) {
        auto *w6 = qobject_cast<W6MonitorItem *>(screen);
        const std::shared_ptr<st_W6MonitorInfoStru> record = w6 ? w6->getW6MonitorInfoPtr() : nullptr;
        if (record && record->cardID == output->iCard && record->portID == output->iPort) {
            record->bClosed = !output->m_bEnableOutput;
            record->name = output->sDisplayName;
            return;
        }
    }
}

} // namespace CmdImpl::Monitor
