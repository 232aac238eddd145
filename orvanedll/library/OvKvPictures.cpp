#include "library/OvKvPictures.h"

#include "library/OvLibraryLog.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvProjectImages.h"
#include "media/OvCoreCaptureAsync.h"
#include "media/OvImageMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderRectBase.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include "interfaces/IOrvaneRenderItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

const QString OvKvPictures::groupId = QStringLiteral("{L5E17BEA-B0BW-4CC6-81F8-F22B9D9F2EB0}");

namespace {

constexpr int mediaLibraryGroupType = 1;
// An idle picture read at that moment (a check of its file) stays; it is
// tried again this often, for about five seconds.
constexpr int removeRetryMs = 100;
constexpr int removeTries = 50;

// The file of a removed picture, when a project is open and it is a KV picture file.
void deleteKvPictureFile(const QString &path)
{
    if (!OvProjectImages::isProjectOpen() || !QFileInfo::exists(path))
        return;
    if (!OvKvPictures::isKvPictureFile(path)) {
        qCWarning(lcLibrary) << "kept" << path << "of a KV picture: it is no KV picture file";
        return;
    }
    if (!QFile::remove(path))
        qCWarning(lcLibrary) << "the KV picture file" << path << "could not be deleted";
}

// Removes the idle picture, then deletes its file when that is a KV picture
// file. False while the picture is briefly in use (the file stays with it);
// true once done, or when it is played again.
bool removeIdlePicture(const QString &guid, const QString &path)
{
    OvMediaLibraryManager *manager = OvMediaLibraryManager::library();
    OvMediaItemBase *item = manager ? manager->itemById(guid) : nullptr;
    if (item && !manager->removeItem(item))
        return item->hasUsers() || item->hasCores();
    deleteKvPictureFile(path);
    return true;
}
} // namespace

QString OvKvPictures::folder()
{
    return OvConfiger::instance()->getKVPicPath();
}

QString OvKvPictures::fileName(const QString &mediaName, const QString &guid)
{
    // A media name is the operator's text, or a peer's: it must stay one
    // name inside the folder, whatever it holds.
    QString safe;
    for (const QChar c : mediaName.left(maxNameLength)) {
        const bool unsafe = c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c);
        safe += unsafe ? QChar('_') : c;
    }
    return QStringLiteral("KV[") + safe + QStringLiteral("]") + guid + QStringLiteral(".jpg");
}

QString OvKvPictures::itemName(const QString &mediaName)
{
    const int dot = mediaName.lastIndexOf(QChar('.'));
    return (dot >= 0 ? mediaName.left(dot) : mediaName) + QStringLiteral(".jpg");
}

bool OvKvPictures::isKvPictureFile(const QString &path)
{
    static const QRegularExpression pattern(
        QStringLiteral("^KV\\[[^/\\\\]*\\]\\{[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}\\}\\.jpg$"));
    const QFileInfo file(path);
    if (!file.isFile() || file.isSymLink() || !pattern.match(file.fileName()).hasMatch())
        return false;
    const QString own = QFileInfo(folder()).canonicalFilePath();
    return !own.isEmpty() && QFileInfo(file.canonicalPath()).canonicalFilePath() == own;
}

OvMediaGroup *OvKvPictures::pictureGroup()
{
    if (auto *group = OvSafeObject::castGet<OvMediaGroup>(groupId))
        return group;
    OvMediaLibraryManager *manager = OvMediaLibraryManager::library();
    OvMediaGroup *top = manager ? manager->groupOfType(mediaLibraryGroupType) : nullptr;
    if (!top)
        return nullptr;
    auto *group = new OvMediaGroup(groupId, QCoreApplication::translate("OvKvPictures", "主KV2019214"),
                                   top->groupType());
    group->setUnfold(false);
    group->setVisible(false);
    top->addChild(group, top->childCount(), false);
    return group;
}

bool OvKvPictures::prepareShot(OvProgramFileItem *file, Shot *shot)
{
    OvMediaLibraryManager *manager = OvMediaLibraryManager::library();
    OvMediaItemBase *media = file && manager ? manager->itemById(file->record().resourceid) : nullptr;
    if (!media)
        return false;
    OvRenderRectBase *rect = file->renderRect();
    IOrvaneRenderItem *item = file->renderItem();
    if (!pictureGroup() || !item || !rect || !OvVideoPlayerLoader::instance()->player())
        return false;
    // The render item shows its source object: that is what is captured.
    shot->source = nullptr;
    if (FAILED(item->GetRect(&shot->source, &shot->sourceRect, nullptr, nullptr)) || !shot->source)
        return false;
    QDir().mkpath(folder());
    shot->mediaName = media->name();
    shot->path = folder() + QStringLiteral("/") + fileName(media->name(), createGuid());
    shot->width = int(rect->info().sourceWidth);
    shot->height = int(rect->info().sourceHeight);
    return true;
}

OvMediaItemBase *OvKvPictures::addPicture(const Shot &shot)
{
    OvMediaLibraryManager *manager = OvMediaLibraryManager::library();
    OvMediaGroup *group = manager ? pictureGroup() : nullptr;
    if (!group || !QFileInfo(shot.path).isFile()) {
        qCWarning(lcLibrary) << "no KV picture of" << shot.mediaName << "was captured";
        deleteKvPictureFile(shot.path);
        return nullptr;
    }
    std::shared_ptr<OvMediaItemBase> picture = std::make_shared<OvImageMediaItem>(createGuid(), shot.path);
    if (!manager->addItem(group, picture))
        return nullptr;
    picture->setName(itemName(shot.mediaName), true);
    installIdleAction(picture.get(), shot.path);
    return picture.get();
}

bool OvKvPictures::createAsync(OvProgramFileItem *file, std::function<void(OvMediaItemBase *)> done)
{
    Shot shot;
    if (!prepareShot(file, &shot))
        return false;
    return OvCoreCaptureAsync::capture({shot.source}, {shot.sourceRect}, shot.width, shot.height, shot.path,
                                       QCoreApplication::instance(), [shot, done](bool written) {
                                           if (!written)
                                               qCWarning(lcLibrary) << "no KV picture of" << shot.mediaName
                                                                    << "was captured";
                                           done(written ? addPicture(shot) : nullptr);
                                       });
}

void OvKvPictures::discard(OvMediaItemBase *item)
{
    if (item && OvSafeObjectRegistry::instance()->isAlive(item) && !item->hasUsers() && !item->hasCores())
        removeIdlePicture(item->safeId(), item->path());
}

void OvKvPictures::installIdleAction(OvMediaItemBase *item, const QString &path)
{
    if (!item)
        return;
    const QString guid = item->safeId();
    item->setIdleHandler([guid, path](OvCoreMediaCreator *) {
        InvokerHelper::postRetried(InvokerHelper::instance(), [guid, path] { return removeIdlePicture(guid, path); },
                                   removeRetryMs, removeTries);
    });
}
