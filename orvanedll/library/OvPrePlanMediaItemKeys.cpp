// Firing pre-plans: from the item, by its own shortcut and by the KV call keys.
#include "library/OvPrePlanMediaItem.h"

#include "library/OvLibraryLog.h"
#include "library/OvLibraryMessages.h"
#include "media/E_MediaType.h"
#include "media/OvMediaManager.h"
#include "programs/OvStageItem.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvUserOperations.h"

#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QApplication>
#include <QKeySequence>

namespace {

const QStringList kvKeyTexts{QStringLiteral("Alt+1"), QStringLiteral("Alt+2"), QStringLiteral("Alt+3")};

QMap<QString, QPointer<OvPrePlanMediaItem>> &kvMap()
{
    static QMap<QString, QPointer<OvPrePlanMediaItem>> map;
    return map;
}

} // namespace

bool OvPrePlanMediaItem::openOnStage(OvPrePlanMediaItem *prePlan, const QString &stageGuid, int fade,
                                     int stationFlag)
{
    if (!prePlan || stageGuid.isEmpty())
        return false;
    OvUserOperations::shared()->openPreplan(prePlan->guid(), stageGuid, fade, stationFlag);
    return true;
}

QString OvPrePlanMediaItem::currentStageGuid()
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode")) ? OvStageItem::realOutputGuid
                                                                             : OvStageItem::preeditGuid;
}

void OvPrePlanMediaItem::openOnCurrentStage()
{
    openOnStage(this, currentStageGuid(), 1, 0);
}

void OvPrePlanMediaItem::setShortcut(const QString &sequence)
{
    OvShortCutManager *shortcuts = OvShortCutManager::instance();
    if (shortcuts)
        shortcuts->removeShortcut(guid());
    if (shortcuts && !sequence.isEmpty()) {
        // Holding the key must not fire the cue again and again.
        QPointer<OvPrePlanMediaItem> self(this);
        if (!shortcuts->addShortcut(guid(), QKeySequence(sequence), [self] {
                if (self)
                    self->openOnCurrentStage();
            }, false))
            qCWarning(lcLibrary) << "the shortcut" << sequence << "of" << name() << "could not be registered";
    }
    m_prePlan->shortcut = sequence;
    emit shortCutChangedSignal(sequence);
}

bool OvPrePlanMediaItem::bindShortcut(const QString &sequence, bool showTip)
{
    OvShortCutManager *shortcuts = OvShortCutManager::instance();
    if (sequence.isEmpty() || !shortcuts || !shortcuts->isKeyRegistered(QKeySequence(sequence))) {
        setShortcut(sequence);
        return true;
    }
    if (showTip) {
        const QString text = tr("快捷键已被%1占用!").arg(shortcutHolder(sequence));
        OvTipDlg::information(QApplication::activeWindow(), tr("提示"), text, OvFrameDialog::Close,
                              OvFrameDialog::Close);
    }
    return false;
}

QString OvPrePlanMediaItem::shortcutHolder(const QString &sequence) const
{
    QString holder;
    OvMediaManager *manager = OvMediaManager::instance();
    if (!manager)
        return holder;
    for (OvMediaItemBase *item : manager->mediaItemsOfType(MT_PrePlan)) {
        auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(item);
        if (prePlan && prePlan != this && prePlan->shortcut() == sequence)
            holder = prePlan->name();
    }
    return holder;
}

int OvPrePlanMediaItem::kvKeyIndex(const QString &text)
{
    return kvKeyTexts.indexOf(text);
}

QString OvPrePlanMediaItem::kvKeyText(int index)
{
    return kvKeyTexts.value(index);
}

void OvPrePlanMediaItem::setKvShortcut(int index)
{
    const QString text = kvKeyText(index);
    const QString current = kvKeyText(kvShortcut());
    if (text.isEmpty()) {
        if (!current.isEmpty()) {
            kvMap()[current] = nullptr;
            m_prePlan->kvshortcut = st_PreplanMediaStru::noKvKey;
            emit kvShortCutChangedSignal();
        }
    } else {
        if (!current.isEmpty())
            kvMap()[current] = nullptr;
        const QPointer<OvPrePlanMediaItem> previous = kvMap().value(text);
        kvMap()[text] = this;
        if (previous && previous != this) {
            previous->m_prePlan->kvshortcut = st_PreplanMediaStru::noKvKey;
            emit previous->kvShortCutChangedSignal();
        }
        m_prePlan->kvshortcut = index;
        emit kvShortCutChangedSignal();
        // The key closure finds the owner when pressed, so a key registered
        // already needs nothing more.
        if (OvShortCutManager *shortcuts = OvShortCutManager::instance())
            shortcuts->addShortcut(text, QKeySequence(text), [text] { fireKvKey(text); }, false);
    }
    OvMsgEngine::instance()->sendSignal(OvLibraryMessage::KvKeysChanged, true);
}

void OvPrePlanMediaItem::takeFreeKvKeys()
{
    const QStringList keys = kvMap().keys();
    for (const QString &key : keys) {
        if (!kvMap().value(key))
            setKvShortcut(kvKeyIndex(key));
    }
}

OvPrePlanMediaItem *OvPrePlanMediaItem::kvOwner(const QString &text)
{
    auto found = kvMap().find(text);
    if (found == kvMap().end())
        return nullptr;
    if (!found.value())
        found.value() = nullptr;  // a dead owner frees its key
    return found.value().data();
}

QMap<QString, QPointer<OvPrePlanMediaItem>> OvPrePlanMediaItem::kvBindings()
{
    return kvMap();
}

void OvPrePlanMediaItem::fireKvKey(const QString &text)
{
    if (OvPrePlanMediaItem *owner = kvOwner(text))
        owner->openOnCurrentStage();
}

void OvPrePlanMediaItem::setTimeCodeSend(bool send, qint64 offsetMs)
{
    m_prePlan->timeCodeSnd = send;
    m_prePlan->timeCodeOffset = offsetMs;
}

void OvPrePlanMediaItem::setTimeCodeLoop(bool loop, qint64 periodMs)
{
    m_prePlan->timeCodeLoop = loop;
    m_prePlan->timeCodeLoopPeroid = periodMs;
}
