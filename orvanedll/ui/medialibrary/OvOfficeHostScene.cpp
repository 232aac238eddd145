#include "ui/medialibrary/OvOfficeHostScene.h"

#include "ui/medialibrary/OvHostSceneSteps.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvExcelMediaItem.h"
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
    const int type = kind == QLatin1String("ppt")     ? MT_PowerPoint
                     : kind == QLatin1String("sheet") ? MT_Excel
                                                      : MT_Word;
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

bool isOneColour(const QImage &picture)
{
    if (picture.isNull())
        return true;
    const QRgb corner = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); y += 8)
        for (int x = 0; x < picture.width(); x += 8)
            if (picture.pixel(x, y) != corner)
                return false;
    return true;
}

// The presentation's live show: waits for it, places the item when nothing
// is placed yet and reads back a frame of the show's size into `path`;
// then moves to slide 3 and pauses and resumes, as the show reports back.
QString liveShow(const QString &path, int timeoutMs)
{
    auto *show = dynamic_cast<OvPowerPointMediaItem *>(officeItem(QStringLiteral("ppt")));
    if (!show)
        return QStringLiteral("no ppt item");
    waitForHostState([show] { return show->shown() == OvPowerPointMediaItem::CaptureShown; }, timeoutMs);
    if (show->shown() != OvPowerPointMediaItem::CaptureShown)
        return QStringLiteral("shown=%1").arg(show->shown());
    QString why;
    if (!placedFile && !(placedFile = placeOnStage(show, QStringLiteral("ppt"), &why)))
        return why;
    // The show's first frames may come before its first slide is drawn.
    const QSize size(show->officeRecord()->width, show->officeRecord()->height);
    bool captured = false;
    for (int attempt = 0; attempt < 10 && !captured; ++attempt) {
        turnHostEventsFor(1000);
        captured = captureFrame(placedFile, size, path) && !isOneColour(QImage(path));
    }
    show->setPage(2);
    const bool moved = waitForHostState([show] { return show->currentPage() == 2; }, 20000);
    show->playPause();
    const bool paused = waitForHostState([show] { return !show->officeRecord()->playing; }, 20000);
    show->playPause();
    const bool resumed = waitForHostState([show] { return show->officeRecord()->playing; }, 20000);
    return QStringLiteral("shown=1 captured=%1 size=%2x%3 page=%4 paused=%5 resumed=%6")
        .arg(captured ? 1 : 0)
        .arg(size.width())
        .arg(size.height())
        .arg(moved ? show->currentPage() + 1 : 0)
        .arg(paused ? 1 : 0)
        .arg(resumed ? 1 : 0);
}

// The spreadsheet item once converted: its sheet picture's size and edges,
// and a frame of it on the canvas read back into `path`.
QString sheet(const QString &path, int timeoutMs)
{
    waitForHostState([] {
        OvOfficeMedia *item = officeItem(QStringLiteral("sheet"));
        return item && (item->initState() == IS_Ready || item->initState() == IS_Failed);
    }, timeoutMs);
    auto *table = dynamic_cast<OvExcelMediaItem *>(officeItem(QStringLiteral("sheet")));
    if (!table || table->initState() != IS_Ready)
        return QStringLiteral("no ready sheet item");
    const ExcelSheetImage picture = table->sheetImage();
    QStringList columns;
    for (double edge : picture.columnEdges)
        columns << QString::number(qRound(edge));
    QStringList rows;
    for (double edge : picture.rowEdges)
        rows << QString::number(qRound(edge));
    QString why;
    OvProgramFileItem *file = placeOnStage(table, QStringLiteral("sheet"), &why);
    if (!file)
        return why;
    turnHostEventsFor(1500);
    const bool captured = captureFrame(file, picture.image.size(), path);
    return QStringLiteral("ready=1 size=%1x%2 columns=%3 rows=%4 captured=%5")
        .arg(picture.image.width())
        .arg(picture.image.height())
        .arg(columns.join(QLatin1Char(',')), rows.join(QLatin1Char(',')))
        .arg(captured ? 1 : 0);
}

const bool sceneRegistered = [] {
    addLibraryScene(&OvOfficeHostScene::run);
    return true;
}();

} // namespace

QString run(OvMediaLibWidget *, const QString &command, const QString &argument, bool *known)
{
    *known = true;
    // officepages=<word|ppt>:<time-out ms>, officeplace=<word|ppt>:<frame path>,
    // officeshow=<time-out ms>:<frame path>, officesheet=<time-out ms>:<frame path>
    const QString kind = argument.section(QLatin1Char(':'), 0, 0);
    const QString rest = argument.section(QLatin1Char(':'), 1);
    if (command == QLatin1String("officepages"))
        return pages(kind, rest.isEmpty() ? 60000 : rest.toInt());
    if (command == QLatin1String("officeplace"))
        return place(kind, rest);
    if (command == QLatin1String("officesheet"))
        return sheet(rest, kind.toInt());
    if (command == QLatin1String("officeshow"))
        return liveShow(rest, kind.toInt());
    *known = false;
    return QString();
}

} // namespace OvOfficeHostScene
