#include "ui/medialibrary/OvOfficeHostScene.h"

#include "ui/medialibrary/OvHostSceneSteps.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvWordImageMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "shell/OvHostCommandWait.h"

#include <QDir>
#include <QImage>
#include <QPointer>

namespace OvOfficeHostScene {

namespace {

using namespace OvHostSceneSteps;

OvProgramFileItem *placedFile = nullptr;

OvWordImageMediaItem *wordItem()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library)
        return nullptr;
    for (OvMediaItemBase *item : library->mediaItemsOfType(MT_Word))
        if (auto *word = dynamic_cast<OvWordImageMediaItem *>(item))
            return word;
    return nullptr;
}

// The item's state, page count and the files of its page folder.
QString pages(int timeoutMs)
{
    waitForHostState([] {
        OvWordImageMediaItem *item = wordItem();
        return item && (item->initState() == IS_Ready || item->initState() == IS_Failed);
    }, timeoutMs);
    OvWordImageMediaItem *item = wordItem();
    if (!item)
        return QStringLiteral("no word item");
    return QStringLiteral("ready=%1 pages=%2 files=%3 folder=%4")
        .arg(item->initState() == IS_Ready ? 1 : 0)
        .arg(item->pageCount())
        .arg(QDir(item->pageFolder()).entryList(QDir::Files, QDir::Name).join(QLatin1Char(',')))
        .arg(item->pageFolder());
}

// Places the item and reads back the core's frame of it into `path`.
QString place(const QString &path)
{
    OvWordImageMediaItem *item = wordItem();
    if (!item || item->initState() != IS_Ready)
        return QStringLiteral("no ready word item");
    QString why;
    placedFile = placeOnStage(item, QStringLiteral("Word"), &why);
    if (!placedFile)
        return why;
    turnHostEventsFor(1500);
    const QImage first(QDir(item->pageFolder()).filePath(QStringLiteral("1.png")));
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
    if (command == QLatin1String("officepages"))
        return pages(argument.isEmpty() ? 60000 : argument.toInt());
    if (command == QLatin1String("officeplace"))
        return place(argument);
    *known = false;
    return QString();
}

} // namespace OvOfficeHostScene
