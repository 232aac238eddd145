// The media manager's answers to the bus messages about settings, project
// closing and picture optimisation, the pre-plan marks and links it keeps
// right, and the picture side of file changes.
#include "library/OvMediaLibraryManager.h"

#include "library/OvFileWatcher.h"
#include "library/OvLibraryLog.h"
#include "library/OvLibraryMessages.h"
#include "library/OvPrePlanMediaItem.h"

#include "media/OvImageMediaItem.h"
#include "media/OvMediaCommands.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QFileInfo>

void OvMediaLibraryManager::clearPrePlanUsedMarks()
{
    for (OvMediaItemBase *item : mediaItemsOfType(MT_PrePlan))
        if (auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(item))
            prePlan->setUsed(false);
}

void OvMediaLibraryManager::onSettingsChanged(const QStringList &keys)
{
    static const QString switchLength = QStringLiteral("SwitchEffLen");
    if (!keys.contains(switchLength))
        return;
    const int length = OvConfiger::instance()->getConfigInt(switchLength);
    OvMediaGroup *temporary = groupOfType(temporaryGroupType);
    if (!temporary)
        return;
    // The default pre-plans take the new switch length; clones keep their own.
    for (OvMediaNode *child : temporary->children()) {
        auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(child);
        if (!prePlan || prePlan->cloneSource())
            continue;
        prePlan->setInDuration(length);
        prePlan->setOutDuration(length);
    }
}

void OvMediaLibraryManager::onProjectClosing()
{
    for (OvMediaItemBase *item : mediaItemsOfType(MT_PrePlan))
        if (auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(item))
            prePlan->refreshPackedFiles();
}

void OvMediaLibraryManager::onPictureOptChanged(OvImageMediaItem *picture)
{
    if (!picture || picture->mediaType() != MT_Picture || itemHandle(picture->safeId()).get() != picture)
        return;
    const QString copy = picture->optimizedPath();
    if (picture->pictureOptEnabled()) {
        if (copy.isEmpty() || m_watchedCopies.contains(copy))
            return;
        m_watchedCopies.insert(copy, picture->safeId());
        m_watcher->addFile(copy, false);
        return;
    }
    if (m_watchedCopies.remove(copy) > 0)
        m_watcher->removeFile(copy);
    if (!QFileInfo::exists(picture->filePath()))
        picture->setSourceState(SS_Missing);
}

void OvMediaLibraryManager::applyPictureFileState(OvMediaItemBase *item, const QString &path, bool exists)
{
    auto *picture = qobject_cast<OvImageMediaItem *>(item);
    const bool optimised = picture && picture->pictureOptEnabled();
    const bool copyChanged = picture && m_watchedCopies.value(path) == picture->safeId();
    if (optimised && !copyChanged) {
        // The copy plays whatever the source does; a source that came back
        // may need its copy again, which the command makes when missing.
        const bool playable = exists || QFileInfo::exists(picture->optimizedPath());
        picture->setSourceState(playable ? SS_Present : SS_Missing);
        picture->setInitState(playable ? IS_Ready : IS_Failed);
        const QSize size = picture->optSize();
        OvMediaCommands::instance()->optimizeOneImage(picture->safeId(), true, size.width(), size.height(), 0);
        picture->requestThumbnail();
        return;
    }
    if (copyChanged) {
        if (exists || !optimised)
            return;
        picture->setPictureOpt(false);
        if (QFileInfo::exists(picture->filePath())) {
            picture->setInitState(IS_Ready);
        } else {
            picture->setInitState(IS_Initialising);
            runJob(picture);
        }
        picture->requestThumbnail();
        return;
    }
    // Read again: the file that came back may be another picture.
    item->setInitState(IS_Initialising);
    runJob(item);
    item->setSourceState(exists ? SS_Present : SS_Missing);
    item->requestThumbnail();
}

void OvMediaLibraryManager::handOverClones(OvPrePlanMediaItem *removed)
{
    OvPrePlanMediaItem *source = removed->cloneSource();
    for (OvPrePlanMediaItem *clone : removed->subPrePlans())
        if (!clone->setCloneSource(source))
            clone->setCloneSource(nullptr);
    removed->setCloneSource(nullptr);
}
