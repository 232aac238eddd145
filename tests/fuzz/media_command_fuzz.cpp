// Fuzz target: a media content command a peer station sent (its type id and
// its argument pack in stream form), rebuilt through the command factory and
// run as a received command, as the station network hands it over. The
// first byte picks the command (page turn, play/pause of a show, spreadsheet
// settings, web page parameters, table, subtitle settings); its top bit puts the GUID of the
// item the command is for into the pack, so that commands reach an item.
// Any bytes give a command that runs or is refused, never a crash; a command
// that ran left its item in range (a page within the pages, a page-turn
// interval of at least the shortest, what it carried taken whole), and a
// refused one changed nothing.
//
// OV_FUZZ_WRITE_SEEDS=<folder> writes the spreadsheet settings seed (built
// by the command's typed constructor) into the folder and runs nothing.
#include "OvFuzzCommand.h"
#include "OvFuzzQt.h"

#include "media/BrowserParams.h"
#include "media/E_MediaType.h"
#include "commands/MediaBrowserSetting.h"
#include "commands/MediaExcelSetting.h"
#include "commands/MediaOfficePlayPause.h"
#include "commands/MediaOfficePrevNext.h"
#include "commands/MediaSubtitleSetting.h"
#include "commands/MediaTableSetting.h"
#include "media/OvBrowserMediaItem.h"
#include "media/OvExcelMediaItem.h"
#include "media/OvOfficeMedia.h"
#include "media/OvSubtitleMediaItem.h"
#include "media/OvTableData.h"
#include "media/OvTableMediaItem.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "datapack/OvDataPack.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <memory>

namespace {

using namespace CmdImpl::Media;

constexpr int commandIds[] = {OfficePrevNext::typeId, OfficePlayPause::typeId, ExcelSetting::typeId,
                              BrowserSetting::typeId, TableSetting::typeId, SubtitleSetting::typeId};
constexpr uint8_t useItemGuid = 0x80;
const QString itemKey = QStringLiteral("_key0");

// A document of a few pages whose show state is kept.
class Document : public OvOfficeMedia
{
public:
    Document() : OvOfficeMedia(MT_Word, QStringLiteral("{fuzz-document}"), QStringLiteral("/nonexistent/a.docx")) {}
    int pageCount() const override { return 5; }
    void updateFromPack(const OvDataPack &) override {}
    void setPlaying(bool playing) override { shown = playing; }
    bool shown = false;
};

// The items the commands are for: made once, as a project keeps them.
struct Items
{
    Document document;
    OvExcelMediaItem sheet{QStringLiteral("{fuzz-sheet}"), QStringLiteral("/nonexistent/a.xlsx"), nullptr, nullptr};
    OvBrowserMediaItem page{QStringLiteral("{fuzz-page}"), BrowserParams::empty(), nullptr};
    OvTableMediaItem table{QStringLiteral("{fuzz-table}")};
    OvSubtitleMediaItem subtitle{QStringLiteral("{fuzz-subtitle}"), st_SubtitleMediaStru()};

    QString guidFor(int typeId) const
    {
        switch (typeId) {
        case ExcelSetting::typeId:
            return sheet.safeId();
        case BrowserSetting::typeId:
            return page.safeId();
        case TableSetting::typeId:
            return table.safeId();
        case SubtitleSetting::typeId:
            return subtitle.safeId();
        default:
            return document.safeId();
        }
    }
};

Items *items = nullptr;

// What a command may change, to tell a refused command changed nothing.
struct State
{
    explicit State(const Items &all)
        : page(all.document.currentPage()), shown(all.document.shown), autoPlay(all.sheet.isAutoPlay()),
          interval(all.sheet.timeInterval()), inverted(all.sheet.isInverted()), sheet(all.sheet.sheetSettings()),
          web(all.page.parameters()), table(all.table.tableData()), subtitle(all.subtitle.subtitleRecord().text),
          speed(all.subtitle.subtitleRecord().scrollSpeed)
    {
    }
    bool operator==(const State &o) const
    {
        return page == o.page && shown == o.shown && autoPlay == o.autoPlay && interval == o.interval
               && inverted == o.inverted && sheet == o.sheet && web == o.web && table == o.table
               && subtitle == o.subtitle && speed == o.speed;
    }
    int page;
    bool shown;
    bool autoPlay;
    int interval;
    bool inverted;
    ExcelClipInfo sheet;
    BrowserParams web;
    QByteArray table;
    QString subtitle;
    int speed;
};

// What must hold once a command ran: its item is in range and took what
// the command carried.
void checkRan(const OvCMD::CommandPtr &command, const Items &all)
{
    const int page = all.document.currentPage();
    OvFuzz::require(page >= 0 && page < all.document.pageCount());
    OvFuzz::require(all.sheet.timeInterval() >= OvOfficeMedia::shortestPageTurnMs);
    if (auto *excel = dynamic_cast<ExcelSetting *>(command.get())) {
        OvFuzz::require(excel->hasSettings());
        OvFuzz::require(all.sheet.isAutoPlay() == excel->args().value(QStringLiteral("_key1")).toBool());
        OvFuzz::require(all.sheet.timeInterval() == excel->args().value(QStringLiteral("_key2")).toInt());
    } else if (auto *browser = dynamic_cast<BrowserSetting *>(command.get())) {
        OvFuzz::require(browser->hasParams());
        OvFuzz::require(all.page.parameters() == browser->params());
    } else if (auto *table = dynamic_cast<TableSetting *>(command.get())) {
        OvFuzz::require(table->hasTable());
        OvFuzz::require(all.table.tableData() == table->args().value(QStringLiteral("_key1")).toByteArray());
    } else if (dynamic_cast<SubtitleSetting *>(command.get())) {
        st_SubtitleMediaStru carried;
        for (const OvDataPack &child : command->args().children()) {
            if (child.name() == QLatin1String("_key1"))
                carried.unpack(child);
        }
        OvFuzz::require(all.subtitle.subtitleRecord().text == carried.text);
        OvFuzz::require(all.subtitle.subtitleRecord().scrollSpeed == carried.scrollSpeed);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::useTemporaryHome();
    OvFuzz::startQt<QGuiApplication>();
    items = new Items(); // lives as long as the process, as a project's items do
    if (qEnvironmentVariableIsSet("OV_FUZZ_WRITE_SEEDS")) {
        ExcelClipInfo settings;
        settings.left = 4;
        settings.pageSize = QSize(640, 480);
        const ExcelSetting command(&items->sheet, true, 3000, true, settings);
        QFile out(qEnvironmentVariable("OV_FUZZ_WRITE_SEEDS") + QStringLiteral("/seed-sheet-settings"));
        if (out.open(QIODevice::WriteOnly)) {
            out.write(QByteArray(1, char(2 | useItemGuid)));
            out.write(OvDataPack::toByteArray(command.args()));
        }
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int typeId = 0;
    OvDataPack args;
    if (!OvFuzz::readCommandInput(data, size, commandIds, 0x7f, &typeId, &args))
        return 0;
    if (data[0] & useItemGuid)
        args.setValue(itemKey, items->guidFor(typeId));

    const OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args);
    OvFuzz::require(command && command->type() == typeId);
    const State before(*items);
    if (OvFuzz::runReceived(command))
        checkRan(command, *items);
    else
        OvFuzz::require(State(*items) == before);
    QCoreApplication::processEvents();
    return 0;
}
