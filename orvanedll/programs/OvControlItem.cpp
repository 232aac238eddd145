#include "programs/OvControlItem.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "safeobject/OvGuid.h"

#include <QtGlobal>

namespace {
const QString ctrlName = QStringLiteral("ctrl");
const QString layerIndexKey = QStringLiteral("layerIndex");
} // namespace

OvControlItem::OvControlItem(const OvDataPack &pack)
{
    bindKeys();
    m_binder.attach(pack);
    if (safeId().isEmpty())
        setSafeId(createGuid());
}

OvControlItem::OvControlItem(int type, int offsetTime, const QString &name)
    : m_name(name), m_type(type), m_offsetTime(qMax(offsetTime, 0))
{
    bindKeys();
    m_binder.pack().setName(ctrlName);
    setSafeId(createGuid());
}

// In the order the saved element lists them.
void OvControlItem::bindKeys()
{
    m_binder.bind(
        QStringLiteral("guid"), [this] { return QVariant(safeId()); },
        [this](const QVariant &v) {
            if (!v.toString().isEmpty())
                setSafeId(v.toString());
        });
    m_binder.bind(
        QStringLiteral("type"), [this] { return QVariant(m_type); }, [this](const QVariant &v) { m_type = v.toInt(); });
    m_binder.bind(
        QStringLiteral("offsettime"), [this] { return QVariant(m_offsetTime); },
        [this](const QVariant &v) { m_offsetTime = qMax<qint64>(v.toLongLong(), 0); });
    m_binder.bind(
        QStringLiteral("name"), [this] { return QVariant(m_name); }, [this](const QVariant &v) { m_name = v.toString(); });
    m_binder.bind(
        QStringLiteral("play"), [this] { return QVariant(m_play); }, [this](const QVariant &v) { m_play = v.toBool(); });
    m_binder.bind(
        QStringLiteral("isSeekTime"), [this] { return QVariant(m_isSeekTime); },
        [this](const QVariant &v) { m_isSeekTime = v.toBool(); });
    m_binder.bind(
        QStringLiteral("seekTime"), [this] { return QVariant(m_seekTime); },
        [this](const QVariant &v) { m_seekTime = qMax<qint64>(v.toLongLong(), 0); });
    m_binder.bind(
        QStringLiteral("seekLabel"), [this] { return QVariant(m_seekLabel); },
        [this](const QVariant &v) { m_seekLabel = v.toString(); });
}

OvDataPack OvControlItem::toPack() const
{
    OvDataPack copy;
    copy.setName(ctrlName);
    copy.setValue(QStringLiteral("guid"), guid());
    copy.setValue(QStringLiteral("type"), m_type);
    copy.setValue(QStringLiteral("offsettime"), m_offsetTime);
    copy.setValue(QStringLiteral("name"), m_name);
    copy.setValue(QStringLiteral("play"), m_play);
    copy.setValue(QStringLiteral("isSeekTime"), m_isSeekTime);
    copy.setValue(QStringLiteral("seekTime"), m_seekTime);
    copy.setValue(QStringLiteral("seekLabel"), m_seekLabel);
    copy.setValue(layerIndexKey, m_layer ? m_layer->index() : -1);
    return copy;
}

QString OvControlItem::applyPack(const OvDataPack &pack)
{
    const QString guid = pack.value(QStringLiteral("guid")).toString();
    m_type = pack.value(QStringLiteral("type"), 0).toInt();
    m_offsetTime = qMax<qint64>(pack.value(QStringLiteral("offsettime"), 0).toLongLong(), 0);
    m_name = pack.value(QStringLiteral("name")).toString();
    m_play = pack.value(QStringLiteral("play"), false).toBool();
    m_isSeekTime = pack.value(QStringLiteral("isSeekTime"), false).toBool();
    m_seekTime = qMax<qint64>(pack.value(QStringLiteral("seekTime"), 0).toLongLong(), 0);
    m_seekLabel = pack.value(QStringLiteral("seekLabel")).toString();
    return guid;
}

void OvControlItem::announceChange()
{
    if (m_held) {
        m_changedWhileHeld = true;
        return;
    }
    OvDataPack args;
    args.setValue(OvDataPack::positionalKey(0), guid());
    args.setValue(OvDataPack::positionalKey(1), args.childCount());
    OvDataPack holder;
    holder.appendChild(toPack());
    args.appendChild(holder);
    if (OvCMD::CommandPtr command = OvCMD::createCommand(ChangeControlId, args))
        OvCMD::executeCommand(command);
}

void OvControlItem::releaseChanges()
{
    m_held = false;
    if (!m_changedWhileHeld)
        return;
    m_changedWhileHeld = false;
    announceChange();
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

void OvControlItem::setJumpToTime(bool play, qint64 time)
{
    time = qMax<qint64>(time, 0);
    if (m_isSeekTime && play == m_play && time == m_seekTime)
        return;
    m_isSeekTime = true;
    m_play = play;
    m_seekTime = time;
    announceChange();
}

void OvControlItem::setJumpToLabel(bool play, const QString &label)
{
    if (!m_isSeekTime && play == m_play && label == m_seekLabel)
        return;
    m_isSeekTime = false;
    m_play = play;
    m_seekLabel = label;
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
    // A selected item that goes is no longer selected.
    if (OvProgramManager *manager = OvProgramManager::existing())
        manager->controlGone(this);
    OvSafeObject::invalidate(this);
    if (!m_layer)
        return;
    if (OvProgramItem *program = m_layer->program())
        program->removeLabel(this);
    m_layer->removeControlItem(this);
    // A program saved afterwards no longer holds the item.
    if (!m_keepsPack)
        pack().removeFromParent();
}

void OvControlItem::attachToLayer(OvProgramLayerItem *layer)
{
    if (!layer || layer == m_layer)
        return;
    OvProgramItem *previousProgram = m_layer ? m_layer->program() : nullptr;
    if (m_layer)
        m_layer->removeControlItem(this);
    m_layer = layer;
    layer->addControlItem(this);
    // An item read from a layer's pack already lies in it.
    OvDataPack own = pack();
    if (!own.parent().isSame(layer->pack())) {
        own.removeFromParent();
        layer->pack().appendChild(own);
    }
    // Moving within a program keeps its place among the labels.
    OvProgramItem *program = layer->program();
    if (program == previousProgram)
        return;
    if (previousProgram)
        previousProgram->removeLabel(this);
    if (program)
        program->appendLabel(this);
}
