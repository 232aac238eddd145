#include "library/OvKvPictures.h"

#include "library/OvLibraryLog.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvProjectImages.h"
#include "media/OvImageMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderRectBase.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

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

OvMediaItemBase *OvKvPictures::create(OvProgramFileItem *file)
{
    OvMediaLibraryManager *manager = OvMediaLibraryManager::library();
    OvMediaItemBase *media = file && manager ? manager->itemById(file->record().resourceid) : nullptr;
    if (!media)
        return nullptr;
    OvMediaGroup *group = pictureGroup();
    OvRenderRectBase *rect = file->renderRect();
    IOrvaneRenderItem *item = file->renderItem();
    IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player();
    if (!group || !item || !player)
        return nullptr;

    const QString pictureGuid = createGuid();
    QDir().mkpath(folder());
    const QString path = folder() + QStringLiteral("/") + fileName(media->name(), createGuid());
    // The render item shows its source object: that is what is captured.
    IOrvaneRenderObject *source = nullptr;
    PointRect sourceRect{};
    if (FAILED(item->GetRect(&source, &sourceRect, nullptr, nullptr)) || !source)
        return nullptr;
    const std::wstring widePath = path.toStdWString();
    if (FAILED(player->Capture(&source, &sourceRect, 1, DWORD(rect->info().sourceWidth), DWORD(rect->info().sourceHeight), widePath.c_str())) ||
        !QFileInfo(path).isFile()) {
        qCWarning(lcLibrary) << "no KV picture of" << media->name() << "was captured";
        return nullptr;
    }
    std::shared_ptr<OvMediaItemBase> picture = std::make_shared<OvImageMediaItem>(pictureGuid, path);
    if (!manager->addItem(group, picture))
        return nullptr;
    picture->setName(itemName(media->name()), true);
    installIdleAction(picture.get(), path);
    return picture.get();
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
