#include "ui/medialibrary/OvOfficeHostScene.h"

#include "ui/medialibrary/OvHostSceneSteps.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvPowerPointMediaItem.h"
#include "media/OvWordImageMediaItem.h"
#include "md5cache/OvMD5CacheManager.h"
#include "programs/OvProgramFileItem.h"
#include "shell/OvHostCommandWait.h"

#include <QDir>
#include <QImage>
#include <QPointer>

namespace OvOfficeHostScene {

namespace {

using namespace OvHostSceneSteps;

OvProgramFileItem *placedFile = nullptr;

// The library's first office item of the kind ("word" or "ppt").
OvOfficeMedia *officeItem(const QString &kind)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library)
        return nullptr;
    const int type = kind == QLatin1String("ppt") ? MT_PowerPoint : MT_Word;
    for (OvMediaItemBase *item : library->mediaItemsOfType(type))
        if (auto *office = dynamic_cast<OvOfficeMedia *>(item))
            return office;
    return nullptr;
}

QString pageFolder(OvOfficeMedia *item)
{
    if (auto *word = dynamic_cast<OvWordImageMediaItem *>(item))
        return word->pageFolder();
    OvMD5CacheManager *cache = OvMD5CacheManager::instance();
    return cache ? cache->officeCachePath(item->path(), QString()) : QString();
}

QString firstPageFile(OvOfficeMedia *item)
{
    return QDir(pageFolder(item)).filePath(dynamic_cast<OvWordImageMediaItem *>(item) ? QStringLiteral("1.png")
                                                                                       : QStringLiteral("1.JPG"));
}

// The item's state, page count and the files of its page folder.
QString pages(const QString &kind, int timeoutMs)
{
    waitForHostState([kind] {
        OvOfficeMedia *item = officeItem(kind);
        return item && (item->initState() == IS_Ready || item->initState() == IS_Failed);
    }, timeoutMs);
    OvOfficeMedia *item = officeItem(kind);
    if (!item)
        return QStringLiteral("no %1 item").arg(kind);
    const QString folder = pageFolder(item);
    return QStringLiteral("ready=%1 pages=%2 files=%3 folder=%4")
        .arg(item->initState() == IS_Ready ? 1 : 0)
        .arg(item->pageCount())
        .arg(QDir(folder).entryList(QDir::Files, QDir::Name).join(QLatin1Char(',')))
        .arg(folder);
}

// Places the item and reads back the core's frame of it into `path`.
QString place(const QString &kind, const QString &path)
{
    OvOfficeMedia *item = officeItem(kind);
    if (!item || item->initState() != IS_Ready)
        return QStringLiteral("no ready %1 item").arg(kind);
    QString why;
    placedFile = placeOnStage(item, kind, &why);
    if (!placedFile)
        return why;
    turnHostEventsFor(1500);
    const QImage first(firstPageFile(item));
    const bool captured = captureFrame(placedFile, first.size(), path);
    return QStringLiteral("playing=1 captured=%1 size=%2x%3").arg(captured ? 1 : 0).arg(first.width()).arg(first.height());
}

const bool sceneRegistered = [] {
    addLibraryScene(&OvOfficeHostScene::run);
    return true;
}();

} // namespace

QString run(OvMediaLibWidget *, const QString &command, const QString &argument, bool *known)
{
    *known = true;
    // officepages=<word|ppt>:<time-out ms>, officeplace=<word|ppt>:<frame path>
    const QString kind = argument.section(QLatin1Char(':'), 0, 0);
    const QString rest = argument.section(QLatin1Char(':'), 1);
    if (command == QLatin1String("officepages"))
        return pages(kind, rest.isEmpty() ? 60000 : rest.toInt());
    if (command == QLatin1String("officeplace"))
        return place(kind, rest);
    *known = false;
    return QString();
}

} // namespace OvOfficeHostScene
