#include "programs/OvControlItem.h"

#include "programs/OvProgramManager.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "safeobject/OvGuid.h"

#include <QtGlobal>

namespace {
const QString ctrlName = QStringLiteral("ctrl");
}

OvControlItem::OvControlItem(const OvDataPack &pack) : m_pack(pack)
{
    readPack();
    if (m_guid.isEmpty()) {
        m_guid = createGuid();
        m_pack.setValue(QStringLiteral("guid"), m_guid);
    }
    setSafeId(m_guid);
}

OvControlItem::OvControlItem(int type, int offsetTime, const QString &name)
    : m_guid(createGuid()), m_name(name), m_type(type), m_offsetTime(qMax(offsetTime, 0))
{
    m_pack.setName(ctrlName);
    writePack();
    setSafeId(m_guid);
}

void OvControlItem::readPack()
{
    m_guid = m_pack.valueText(QStringLiteral("guid"), m_guid);
    m_name = m_pack.valueText(QStringLiteral("name"));
    m_type = m_pack.value(QStringLiteral("type"), m_type).toInt();
    m_offsetTime = qMax<qint64>(m_pack.value(QStringLiteral("offsettime")).toLongLong(), 0);
    m_play = m_pack.value(QStringLiteral("play"), true).toBool();
    m_isSeekTime = m_pack.value(QStringLiteral("isSeekTime"), true).toBool();
    m_seekTime = qMax<qint64>(m_pack.value(QStringLiteral("seekTime")).toLongLong(), 0);
    m_seekLabel = m_pack.valueText(QStringLiteral("seekLabel"));
}

void OvControlItem::writePack()
{
    m_pack.setValue(QStringLiteral("guid"), m_guid);
    m_pack.setValue(QStringLiteral("type"), m_type);
    m_pack.setValue(QStringLiteral("offsettime"), m_offsetTime);
    m_pack.setValue(QStringLiteral("name"), m_name);
    m_pack.setValue(QStringLiteral("play"), m_play);
    m_pack.setValue(QStringLiteral("isSeekTime"), m_isSeekTime);
    m_pack.setValue(QStringLiteral("seekTime"), m_seekTime);
    m_pack.setValue(QStringLiteral("seekLabel"), m_seekLabel);
}

OvDataPack OvControlItem::toPack() const
{
    OvDataPack copy = m_pack.clone();
    copy.setName(ctrlName);
    copy.clearChildren();
    copy.setValue(QStringLiteral("layerIndex"), m_layer ? m_layer->index() : -1);
    return copy;
}

void OvControlItem::updateFromPack(const OvDataPack &pack)
{
    for (const char *key : {"type", "offsettime", "name", "play", "isSeekTime", "seekTime", "seekLabel"})
        if (pack.contains(QString::fromLatin1(key)))
            m_pack.setValue(QString::fromLatin1(key), pack.value(QString::fromLatin1(key)));
    const QString guid = pack.valueText(QStringLiteral("guid"));
    if (!guid.isEmpty())
        m_pack.setValue(QStringLiteral("guid"), guid);
    readPack();
    if (m_guid != safeId())
        setSafeId(m_guid);
}

void OvControlItem::announceChange()
{
    writePack();
    OvDataPack args;
    args.setValue(OvDataPack::positionalKey(0), m_guid);
    args.setValue(OvDataPack::positionalKey(1), args.childCount());
    OvDataPack holder;
    holder.appendChild(toPack());
    args.appendChild(holder);
    if (OvCMD::CommandPtr command = OvCMD::createCommand(ChangeControlId, args))
        OvCMD::executeCommand(command);
}

void OvControlItem::setType(int type)
{
    if (type == m_type)
        return;
    m_type = type;
    announceChange();
}

void OvControlItem::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    announceChange();
}

void OvControlItem::setOffsetTime(qint64 offsetTime)
{
    offsetTime = qMax<qint64>(offsetTime, 0);
    if (offsetTime == m_offsetTime)
        return;
    m_offsetTime = offsetTime;
    announceChange();
}

void OvControlItem::jumpToLabel(const QString &label)
{
    if (!m_isSeekTime && label == m_seekLabel)
        return;
    m_isSeekTime = false;
    m_seekLabel = label;
    announceChange();
}

void OvControlItem::jumpToTime(qint64 time)
{
    time = qMax<qint64>(time, 0);
    if (m_isSeekTime && time == m_seekTime)
        return;
    m_isSeekTime = true;
    m_seekTime = time;
    announceChange();
}

void OvControlItem::moveToLayer(OvProgramLayerItem *layer)
{
    if (!layer || layer == m_layer)
        return;
    attachToLayer(layer);
    announceChange();
}

OvControlItem::~OvControlItem()
{
    // A selected label that goes is no longer selected.
    if (OvProgramManager *manager = OvProgramManager::existing())
        manager->controlGone(this);
    OvSafeObject::invalidate(this);
    if (!m_layer)
        return;
    if (OvProgramItem *program = m_layer->program())
        program->removeLabel(this);
    m_layer->removeControlItem(this);
}

void OvControlItem::attachToLayer(OvProgramLayerItem *layer)
{
    if (!layer || layer == m_layer)
        return;
    if (m_layer) {
        if (OvProgramItem *program = m_layer->program())
            program->removeLabel(this);
        m_layer->removeControlItem(this);
    }
    m_layer = layer;
    layer->addControlItem(this);
    // A label read from a layer's pack already lies in it.
    if (!m_pack.parent().isSame(layer->pack())) {
        m_pack.removeFromParent();
        layer->pack().appendChild(m_pack);
    }
    if (OvProgramItem *program = layer->program())
        program->appendLabel(this);
}
