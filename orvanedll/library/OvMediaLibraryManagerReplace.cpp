// Replacing the file behind a media item: its users switch to an item of the
// new file and the old item leaves the library.
#include "library/OvMediaLibraryManager.h"

#include "library/OvLibraryLog.h"
#include "library/OvLibraryMessages.h"
#include "library/OvPrePlanMediaItem.h"

#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvPlayListMediaItem.h"
#include "media/OvSOFramesMediaItem.h"

#include "programs/OvProgramManager.h"

#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"

namespace {

QString slashed(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool opensItsFile(const OvMediaItemBase *item)
{
    return item->sourceState() == SS_Present && item->initState() == IS_Initialising;
}

// Every program file item that shows the old item shows the new one, at
// once (no switch effect).
void switchProgramFiles(OvMediaItemBase *oldItem, OvMediaItemBase *newItem, const QMap<QString, QString> &fileIds)
{
    if (!OvProgramManager::instance()->replaceMediaInPrograms(oldItem, newItem, fileIds))
        qCWarning(lcLibrary, "programs showing %s did not all switch to %s in step with the stations",
                  qUtf8Printable(oldItem->safeId()), qUtf8Printable(newItem->safeId()));
}

} // namespace

const OvWaitSetting OvMediaLibraryManager::replaceWait(QStringLiteral("MediaReplaceWaitMs"), replaceWaitMs);

bool OvMediaLibraryManager::waitForReplacement(const QString &oldId, const QString &newId)
{
    // Both items are held while events run, and looked up again after.
    const std::shared_ptr<OvMediaItemBase> replacement = itemHandle(newId);
    const std::shared_ptr<OvMediaItemBase> old = itemHandle(oldId);
    if (!replacement || !old)
        return false;
    if (opensItsFile(replacement.get())) {
        const int waitMs = replaceWait.ms();
        const bool timedOut = InvokerHelper::waitUntil(
            waitMs, [&replacement] { return !opensItsFile(replacement.get()); },
            QEventLoop::ExcludeUserInputEvents);
        // A replacement that never opens would leave every user showing
        // nothing: the old item stays, and nothing is switched.
        if (timedOut && opensItsFile(replacement.get())) {
            qCWarning(lcLibrary, "media item %s still opens its file after %d ms; %s keeps its users",
                      qUtf8Printable(newId), waitMs, qUtf8Printable(oldId));
            return false;
        }
    }
    if (itemById(oldId) != old.get() || itemById(newId) != replacement.get()) {
        qCWarning(lcLibrary, "media item %s or its replacement %s left the library while it was replaced",
                  qUtf8Printable(oldId), qUtf8Printable(newId));
        return false;
    }
    return true;
}

OvMediaItemBase *OvMediaLibraryManager::addReplacement(OvMediaItemBase *oldItem, OvMediaGroup *group,
                                                       const QString &newPath, const QString &newId)
{
    // A picture sequence is replaced by the sequence of the new folder at
    // the old frame rate; its path is a folder no file kind would take.
    if (auto *sequence = qobject_cast<OvSOFramesMediaItem *>(oldItem)) {
        std::shared_ptr<OvMediaItemBase> made(new OvSOFramesMediaItem(newId, newPath, sequence->fps()));
        return addItem(group, made) ? made.get() : nullptr;
    }
    const QList<OvMediaItemBase *> added = addFiles(group, {newPath}, {newId}, oldItem->indexInParent());
    return added.isEmpty() ? nullptr : itemById(newId);
}

void OvMediaLibraryManager::replaceMedia(OvMediaItemBase *oldItem, const QString &newPath, const QString &newId,
                                         const QMap<QString, QString> &fileIds)
{
    if (!oldItem || !isAlive(oldItem))
        return;
    auto *group = dynamic_cast<OvMediaGroup *>(oldItem->parent());
    OvMediaItemBase *replacement = group ? group->findItemByPath(newPath) : nullptr;
    if (!replacement) {
        replacement = addReplacement(oldItem, group, newPath, newId);
        if (!replacement) {
            qCWarning(lcLibrary, "media item %s keeps its file: no item plays %s", qUtf8Printable(oldItem->safeId()),
                      qUtf8Printable(newPath));
            return;
        }
    }
    if (replacement == oldItem || slashed(replacement->path()) != slashed(newPath))
        return;

    const QString oldId = oldItem->safeId();
    const QString newItemId = replacement->safeId();
    if (!waitForReplacement(oldId, newItemId))
        return;
    oldItem = itemById(oldId);
    replacement = itemById(newItemId);
    for (OvCoreMediaUser *user : oldItem->users()) {
        auto *media = dynamic_cast<OvMediaItemBase *>(user);
        if (!media)
            continue;
        if (auto *list = dynamic_cast<OvPlayListMediaItem *>(media))
            list->replaceMedia(oldItem, replacement);
        else if (auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(media))
            prePlan->replaceMedia(replacement, oldItem);
    }
    // Programs on air change at once: no switch effect, passed as such, so
    // the operator's "SwitchEffLen" is never touched.
    if (m_programReplacer)
        m_programReplacer(oldItem, replacement, fileIds, false);
    else
        switchProgramFiles(oldItem, replacement, fileIds);

    // The old item leaves once the command has finished.
    QPointer<OvMediaLibraryManager> self(this);
    InvokerHelper::postAction(InvokerHelper::instance(), [self, oldId, newItemId] {
        if (!self)
            return;
        if (std::shared_ptr<OvMediaItemBase> old = self->itemHandle(oldId)) {
            self->detachUsers(old.get());
            if (!self->removeItem(old.get()))
                qCWarning(lcLibrary, "replaced media item %s stays: it is still played", qUtf8Printable(oldId));
        }
        if (OvMediaItemBase *shown = self->itemById(newItemId))
            OvMsgEngine::instance()->sendPointer(OvLibraryMessage::ShowItems, shown, false);
    });
}
