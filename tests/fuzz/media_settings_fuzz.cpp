// Fuzz target: a media settings, prize-draw, office page, picture or
// time-code order command a peer station sent (its type id and argument pack
// in stream form), rebuilt through the command factory and run as a
// received command on real items. The first byte picks the command; its top
// bit puts the GUID of the item the command is for into the pack. Any bytes
// give a command that runs or is refused, never a crash; a web address that
// ran is an allowed one, a capture item's open string is one of its forms,
// the draw's candidates are among its persons, and the order in use is one
// of the orders or none. The same pack, read as a project's "TimeCode"
// part, loads into sorted orders that all have a GUID.
//
// OV_FUZZ_WRITE_SEEDS=<folder> writes one seed per command (built by its
// typed constructor) into the folder and runs nothing.
#include "OvFuzzCommand.h"
#include "OvFuzzQt.h"

#include "commands/MediaBoxBodySetting.h"
#include "commands/MediaBrowserSetUrl.h"
#include "commands/MediaCancelImageOptimize.h"
#include "commands/MediaDeviceRefreshCore.h"
#include "commands/MediaLotteryAddOne.h"
#include "commands/MediaLotteryChangeAward.h"
#include "commands/MediaLotteryFinishOnce.h"
#include "commands/MediaLotteryGiveup.h"
#include "commands/MediaLotteryPick.h"
#include "commands/MediaLotteryReset.h"
#include "commands/MediaLotterySetting.h"
#include "commands/MediaMediaSetting.h"
#include "commands/MediaModifyRovivizeRore.h"
#include "commands/MediaNumClockSetting.h"
#include "commands/MediaOfficeChanagePage.h"
#include "commands/MediaOptimizeAllImage.h"
#include "commands/MediaOptimizeOneImage.h"
#include "commands/MediaScreenShotsSetting.h"
#include "commands/MediaSetAlwaysOpen.h"
#include "commands/MediaSetImageAutoOptimize.h"
#include "commands/MediaSimClockSetting.h"
#include "commands/MediaTimerSetting.h"
#include "commands/MediaUpdateThumbnail.h"
#include "commands/MediaWordSetting.h"
#include "commands/OvTimeCodeManager.h"
#include "commands/TimeCodeAddOrder.h"
#include "commands/TimeCodeCurrentTimeCodePreplanChange.h"
#include "commands/TimeCodeDeleteOrder.h"
#include "commands/TimeCodeSetCurrentUseOrder.h"
#include "commands/TimeCodeSetOrder.h"
#include "media/BrowserParams.h"
#include "media/E_MediaType.h"
#include "media/OvBoxBodyMediaItem.h"
#include "media/OvBrowserAddressPolicy.h"
#include "media/OvBrowserMediaItem.h"
#include "media/OvColofulWordMediaItem.h"
#include "media/OvCountDownMediaItem.h"
#include "media/OvDeviceMediaItem.h"
#include "media/OvFileMediaItem.h"
#include "media/OvImageMediaItem.h"
#include "media/OvLotteryMediaItem.h"
#include "media/OvNumClockMediaItem.h"
#include "media/OvOfficeMedia.h"
#include "media/OvSimulateClockMediaItem.h"
#include "media/OvWordImageMediaItem.h"

#include "command/OvCommandFactory.h"
#include "datapack/OvDataPack.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <memory>

namespace {

using namespace CmdImpl::Media;
namespace TimeCode = CmdImpl::TimeCodeCommand;

constexpr int commandIds[] = {
    ScreenShotsSetting::typeId, NumClockSetting::typeId,    SimClockSetting::typeId,     WordSetting::typeId,
    BoxBodySetting::typeId,     ModifyRovivizeRore::typeId, BrowserSetUrl::typeId,       OfficeChanagePage::typeId,
    TimerSetting::typeId,       LotterySetting::typeId,     LotteryReset::typeId,        LotteryAddOne::typeId,
    LotteryChangeAward::typeId, LotteryPick::typeId,        LotteryGiveup::typeId,       LotteryFinishOnce::typeId,
    OptimizeAllImage::typeId,   OptimizeOneImage::typeId,   CancelImageOptimize::typeId, SetImageAutoOptimize::typeId,
    SetAlwaysOpen::typeId,      DeviceRefreshCore::typeId,  MediaSetting::typeId,        UpdateThumbnail::typeId,
    TimeCode::AddOrder::typeId, TimeCode::DeleteOrder::typeId, TimeCode::SetOrder::typeId,
    TimeCode::CurrentTimeCodePreplanChange::typeId, TimeCode::SetCurrentUseOrder::typeId};
constexpr uint8_t useItemGuid = 0x80;

struct Document : OvOfficeMedia
{
    Document() : OvOfficeMedia(MT_Word, QStringLiteral("{fuzz-pages}"), QStringLiteral("/nonexistent/a.docx")) {}
    int pageCount() const override { return 6; }
    void updateFromPack(const OvDataPack &) override {}
};

// The items the commands are for: made once, as a project keeps them.
struct Items
{
    OvNumClockMediaItem clock{QStringLiteral("{fuzz-clock}")};
    OvSimulateClockMediaItem dial{QStringLiteral("{fuzz-dial}")};
    OvWordImageMediaItem word{QStringLiteral("{fuzz-word}"), QStringLiteral("/nonexistent/a.docx"), nullptr, nullptr};
    OvBoxBodyMediaItem box{QStringLiteral("{fuzz-box}")};
    OvColofulWordMediaItem art{QStringLiteral("{fuzz-art}")};
    OvBrowserMediaItem page{QStringLiteral("{fuzz-page}"), BrowserParams::empty(), nullptr};
    Document document;
    OvCountDownMediaItem timer{QStringLiteral("{fuzz-timer}"), 0};
    OvLotteryMediaItem lottery{QStringLiteral("{fuzz-lottery}")};
    OvImageMediaItem picture{QStringLiteral("{fuzz-picture}"), QStringLiteral("/nonexistent/a.jpg")};
    OvDeviceMediaItem device{QStringLiteral("{fuzz-device}"), QStringLiteral("Normal***Cam"), QStringLiteral("NULL"),
                             QString(), QStringLiteral("yuyv,25,640*480"), false};
    OvFileMediaItem file{MT_Video, QStringLiteral("{fuzz-file}"), QStringLiteral("/nonexistent/a.mp4")};

    QString guidFor(int typeId) const
    {
        switch (typeId) {
        case NumClockSetting::typeId: return clock.safeId();
        case SimClockSetting::typeId: return dial.safeId();
        case WordSetting::typeId: return word.safeId();
        case BoxBodySetting::typeId: return box.safeId();
        case ModifyRovivizeRore::typeId: return art.safeId();
        case BrowserSetUrl::typeId: return page.safeId();
        case OfficeChanagePage::typeId: return document.safeId();
        case TimerSetting::typeId: return timer.safeId();
        case OptimizeOneImage::typeId: case UpdateThumbnail::typeId: return picture.safeId();
        case DeviceRefreshCore::typeId: return device.safeId();
        case MediaSetting::typeId: case SetAlwaysOpen::typeId: return file.safeId();
        default: return lottery.safeId();
        }
    }
};

Items *items = nullptr;

void writeSeed(const QDir &folder, const QString &name, int index, const OvCMD::CommandPtr &command)
{
    QFile out(folder.filePath(QStringLiteral("seed-") + name));
    if (!out.open(QIODevice::WriteOnly))
        return;
    out.write(QByteArray(1, char(index)));
    out.write(OvDataPack::toByteArray(command->args()));
}

int indexOf(int typeId)
{
    for (int i = 0; i < int(std::size(commandIds)); ++i)
        if (commandIds[i] == typeId)
            return i;
    return 0;
}

void writeSeeds(const QString &path)
{
    const QDir folder(path);
    st_LotterySetting draw;
    draw.name = QStringLiteral("抽奖");
    draw.loadPersons({"a.jpg", "b.png"});
    draw.prizes = {{QStringLiteral("一等奖"), 1, 0}};
    TimeCodePreplansOrder__ order(QStringLiteral("开场"), QStringLiteral("{order}"),
                                  {TimeCodePreplan__(QStringLiteral("{plan}"), 0, 0, 5, 0)});
    const QList<QPair<QString, OvCMD::CommandPtr>> seeds{
        {"screen-capture", std::make_shared<ScreenShotsSetting>(items->guidFor(0), st_ScreenShotMediaStru())},
        {"clock", std::make_shared<NumClockSetting>(&items->clock, items->clock.clockRecord())},
        {"dial", std::make_shared<SimClockSetting>(&items->dial, items->dial.clockInfo())},
        {"word", std::make_shared<WordSetting>(&items->word, true, 5000, true)},
        {"box", std::make_shared<BoxBodySetting>(&items->box, items->box.boxRecord())},
        {"word-art", std::make_shared<ModifyRovivizeRore>(&items->art, RovivizeRore::OvRovivizeRoreInfo())},
        {"web-address", std::make_shared<BrowserSetUrl>(&items->page, QStringLiteral("https://example.org/"))},
        {"page", std::make_shared<OfficeChanagePage>(&items->document, 3)},
        {"timer", std::make_shared<TimerSetting>(&items->timer, items->timer.timerRecord(), QStringLiteral("{old}"))},
        {"lottery-settings", std::make_shared<LotterySetting>(&items->lottery, draw)},
        {"lottery-pick", std::make_shared<LotteryPick>(&items->lottery, true)},
        {"lottery-winner", std::make_shared<LotteryFinishOnce>(&items->lottery, QStringLiteral("a.jpg"))},
        {"optimise-all", std::make_shared<OptimizeAllImage>(3840, 2160)},
        {"optimise-one", std::make_shared<OptimizeOneImage>(items->picture.safeId(), true, 3840, 2160, true)},
        {"auto-optimise", std::make_shared<SetImageAutoOptimize>(true, 1920, 1080)},
        {"device", std::make_shared<DeviceRefreshCore>(items->device.safeId(),
                                                       QStringList{"卡", "Normal***Cam", "NULL", "framerate=25",
                                                                   "yuyv,25,640*480"})},
        {"media-setting", std::make_shared<MediaSetting>(items->file.safeId(), 1, true)},
        {"thumbnail", std::make_shared<UpdateThumbnail>(items->picture.safeId(), QPixmap(8, 8))},
        {"order-add", std::make_shared<TimeCode::AddOrder>(order)},
        {"order-use", std::make_shared<TimeCode::SetCurrentUseOrder>(0)},
    };
    for (const auto &seed : seeds)
        writeSeed(folder, seed.first, indexOf(seed.second->type()) | useItemGuid, seed.second);
}

void checkRan(const OvCMD::CommandPtr &command)
{
    if (command->type() == BrowserSetUrl::typeId)
        OvFuzz::require(OvBrowserAddressPolicy::isAllowed(command->args().value(QStringLiteral("_key1")).toString()));
    const QString open = items->device.openString();
    OvFuzz::require(open == QLatin1String("DEVICE:error") || open.startsWith(QLatin1String("DEVICE:video="))
                    || open.startsWith(QLatin1String("DECKLINK:")));
    // Every name of the pool is a participant, once, and never also drawn.
    const st_LotterySetting draw = items->lottery.setting(false);
    const QVector<QString> pool = items->lottery.pool();
    for (const QString &candidate : pool)
        OvFuzz::require(draw.persons.contains(candidate) && pool.count(candidate) == 1);
    for (const st_LotteryRecord &record : items->lottery.records(true))
        OvFuzz::require(!pool.contains(record.person));
    const OvTimeCodeManager *orders = OvTimeCodeManager::instance();
    OvFuzz::require(orders->orderInUse() >= -1 && orders->orderInUse() < orders->orders().size());
    const int page = items->document.currentPage();
    OvFuzz::require(page >= 0 && page < items->document.pageCount());
}

// A project file's time-code part is outside input too.
void loadAsProjectPart(const OvDataPack &args)
{
    OvDataPack part = args.clone();
    part.setName(QStringLiteral("TimeCode"));
    OvTimeCodeManager *orders = OvTimeCodeManager::instance();
    orders->loadPack(part);
    for (const TimeCodePreplansOrder__ &order : orders->orders()) {
        OvFuzz::require(!order.guid.isEmpty());
        OvFuzz::require(order.preplans.size() <= TimeCodePreplansOrder__::mostEntries);
        for (int i = 1; i < order.preplans.size(); ++i) {
            const TimeCodePreplan__ &before = order.preplans.at(i - 1);
            const TimeCodePreplan__ &after = order.preplans.at(i);
            OvFuzz::require(!after.isValidMoment() || (before.isValidMoment() && before.momentMs() <= after.momentMs()));
        }
    }
    OvFuzz::require(orders->orderInUse() >= -1 && orders->orderInUse() < orders->orders().size());
    orders->clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::useTemporaryHome();
    OvFuzz::startQt<QGuiApplication>();
    items = new Items(); // lives as long as the process, as a project's items do
    if (qEnvironmentVariableIsSet("OV_FUZZ_WRITE_SEEDS")) {
        writeSeeds(qEnvironmentVariable("OV_FUZZ_WRITE_SEEDS"));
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
        args.setValue(QStringLiteral("_key0"), items->guidFor(typeId));

    const OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args);
    OvFuzz::require(command && command->type() == typeId);
    if (OvFuzz::runReceived(command))
        checkRan(command);
    loadAsProjectPart(args);
    // The time-code list stays small across inputs.
    if (OvTimeCodeManager::instance()->orders().size() > 64)
        OvTimeCodeManager::instance()->clear();
    QCoreApplication::processEvents();
    return 0;
}
