#include "timeline/OvTimeEffect.h"

#include "timeline/OvEffectItem.h"
#include "timeline/OvEffectKindRegistry.h"
#include "timeline/OvTimeLineKeyFrames.h"
#include "timeline/OvTimeLineLog.h"

#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "stage/OvSwitchEffectLength.h"

#include "msgbus/OvMsgEngine.h"
#include "shell/OvShellMessageIds.h"

#include <QAction>
#include <QReadLocker>
#include <QWriteLocker>

namespace {

// Installed here, with the class every user of key-frames links, so a
// program that has time effects has them on every file item.

OvProgramFileItem::TimeEffectParts makeTimeEffect(OvProgramFileItem *file)
{
    auto set = std::make_shared<OvTimeEffect>(file);
    set->restore(file->record().timeEffect);
    // The record keeps the live pack, so copies of the file take the
    // key-frames as they are now.
    file->record().timeEffect = set->pack();
    return {set, set.get()};
}

struct KeyFrameInstallation
{
    KeyFrameInstallation()
    {
        OvProgramFileItem::setTimeEffectMaker(&makeTimeEffect);
        OvTimeLineEffects::install(&keyFrames);
    }
    ~KeyFrameInstallation()
    {
        OvTimeLineEffects::install(nullptr);
        OvProgramFileItem::setTimeEffectMaker(nullptr);
    }
    OvTimeLineKeyFrames keyFrames;
};

const KeyFrameInstallation keyFrameInstallation;

} // namespace

OvTimeEffect::OvTimeEffect(OvProgramFileItem *fileItem, std::function<int()> fadeDuration)
    : m_fileItem(fileItem), m_fadeDuration(std::move(fadeDuration))
{
    OvDataPack own = m_dataBinder.pack();
    own.setName(QStringLiteral("timeEffect"));
}

OvTimeEffect::~OvTimeEffect()
{
    QMap<int, OvEffectItem *> items;
    {
        QWriteLocker lock(&m_lock);
        items.swap(m_items);
    }
    qDeleteAll(items);
}

bool OvTimeEffect::isOn(int kind) const
{
    QReadLocker lock(&m_lock);
    return m_items.contains(kind);
}

OvEffectItem *OvTimeEffect::effectItem(int kind) const
{
    QReadLocker lock(&m_lock);
    return m_items.value(kind);
}

QList<int> OvTimeEffect::kinds() const
{
    QReadLocker lock(&m_lock);
    return m_items.keys();
}

int OvTimeEffect::fadeDuration() const
{
    return m_fadeDuration ? m_fadeDuration() : int(OvSwitchEffectLength::current());
}

void OvTimeEffect::recordVolumeChange(int kind, bool notify)
{
    if (notify && kind == volumeKind && m_fileItem)
        m_fileItem->notifyChanged(volumeChangeFlag);
}

void OvTimeEffect::placePack()
{
    OvDataPack own = pack();
    if (own.childCount() == 0) {
        own.removeFromParent();
    } else if (m_fileItem && !own.parent().isSame(m_fileItem->pack())) {
        m_fileItem->pack().appendChild(own);
    }
}

OvEffectItem *OvTimeEffect::addEffect(int kind, bool notify)
{
    OvEffectItem *item = nullptr;
    {
        // One write lock for the check and the insertion: two callers of one
        // kind get one item.
        QWriteLocker lock(&m_lock);
        if (m_items.contains(kind))
            return nullptr;
        item = createEffectItem(kind, m_fileItem);
        if (!item)
            return nullptr;
        m_items.insert(kind, item);
    }
    pack().appendChild(item->pack());
    placePack();
    emit effectSwitch(kind, true);
    recordVolumeChange(kind, notify);
    return item;
}

void OvTimeEffect::removeEffect(int kind, bool notify)
{
    OvEffectItem *item = nullptr;
    {
        QWriteLocker lock(&m_lock);
        item = m_items.take(kind);
        if (!item)
            return;
        item->pack().removeFromParent();
    }
    // Lines a pane still holds forget their item as it goes.
    delete item;
    placePack();
    emit effectSwitch(kind, false);
    recordVolumeChange(kind, notify);
}

QVector<double> OvTimeEffect::valuesAt(int kind, int time) const
{
    {
        QReadLocker lock(&m_lock);
        if (const OvEffectItem *item = m_items.value(kind))
            return item->valuesAt(time);
    }
    const EffectKindEntry entry = effectKindRegistry().value(kind);
    return entry.currentValues ? entry.currentValues(m_fileItem) : QVector<double>();
}

void OvTimeEffect::restore(const OvDataPack &stored)
{
    for (const OvDataPack &child : stored.children()) {
        if (child.name() != QLatin1String("effectItem"))
            continue;
        bool ok = false;
        const int kind = child.value(QStringLiteral("type")).toInt(&ok);
        if (!ok || !isEffectKind(kind) || isOn(kind)) {
            qCWarning(lcTimeLine) << "Stored key-frame effect of kind" << child.value(QStringLiteral("type"))
                                  << "left out";
            continue;
        }
        OvEffectItem *item = createEffectItemWithValues(kind, m_fileItem, {});
        item->restore(child);
        {
            QWriteLocker lock(&m_lock);
            m_items.insert(kind, item);
        }
        pack().appendChild(item->pack());
    }
    placePack();
}

void OvTimeEffect::toggleKind(int kind)
{
    const bool on = isOn(kind);
    const E_RenderEffectType type = effectTypeOfKind(kind);
    if (type != 0 && type != unpairedEffectType) {
        if (on)
            OvProgramFileEffects::executeRemoveEffect(m_fileItem, type);
        else
            OvProgramFileEffects::executeAddEffectOfType(m_fileItem, type, defaultEffectParams(type));
        return;
    }
    if (on)
        removeEffect(kind, true);
    else
        addEffect(kind, true);
}

void OvTimeEffect::slot_action()
{
    if (const auto *action = qobject_cast<QAction *>(sender()))
        toggleKind(action->data().toInt());
}

void OvTimeEffect::slot_fade()
{
    const int duration = fadeDuration();
    if (duration <= 0) {
        // The operator asked for it: the status bar says why nothing came.
        qCWarning(lcTimeLine) << "No fade: the switch effect length is" << duration << "ms";
        OvMsgEngine::instance()->sendMessage(OvShellMsg::StatusText, tr("淡入淡出：切换效果时长为 0"), true);
        return;
    }
    for (int kind : {transparencyKind, volumeKind}) {
        OvEffectItem *item = effectItem(kind);
        if (!item)
            item = addEffect(kind, true);
        if (!item)
            continue;
        item->fadeIn(duration);
        item->fadeOut(duration);
    }
}

// Its meta-object is compiled here, out of the batches, with it.
#include "moc_OvTimeEffect.cpp"
