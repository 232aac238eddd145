// The office and web page commands run through the command manager: what
// reaches the peers, what stays on this station, and commands rebuilt from
// a peer's pack (a gone item, damaged parameters).
#include "commands/MediaBrowserSetting.h"
#include "commands/MediaExcelSetting.h"
#include "commands/MediaOfficePlayPause.h"
#include "commands/MediaOfficePrevNext.h"
#include "commands/MediaTableSetting.h"
#include "media/OvBrowserMediaItem.h"
#include "commands/OvContentMediaCommands.h"
#include "media/OvExcelMediaItem.h"
#include "media/OvOfficeMedia.h"
#include "media/OvTableData.h"
#include "media/OvTableMediaItem.h"

#include "media/E_MediaType.h"
#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "support/OvRecordingStationNetwork.h"
#include "support/OvQtPrinters.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <functional>
#include <limits>
#include <memory>

namespace {

class PagedDocument : public OvOfficeMedia
{
public:
    explicit PagedDocument(int pages) : OvOfficeMedia(MT_Word, QUuid::createUuid().toString(), "/docs/a.docx"), pages(pages) {}
    int pageCount() const override { return pages; }
    void updateFromPack(const OvDataPack &) override {}
    void setPlaying(bool playing) override { played.append(playing); }
    int pages;
    QList<bool> played;
};

using RecordingNetwork = OvRecordingStationNetwork;

// As a station runs a command a peer sent: rebuilt from the pack, marked as
// received, with local execution off while it runs.
// A command from a peer of the station group (it proved the secret).
bool runFromPeer(int typeId, const OvDataPack &pack)
{
    OvCMD::CommandPtr command = OvCMD::createCommand(typeId, pack);
    if (!command)
        return false;
    command->setReceived(true);
    command->setOrigin({QStringLiteral("127.0.0.2"), 2, true});
    OvCMD::OvCommandManager *manager = OvCMD::OvCommandManager::instance();
    manager->setLocalExecution(false);
    const bool ran = OvCMD::executeRemoteCommand(command);
    manager->setLocalExecution(true);
    return ran;
}

} // namespace

TEST(OvContentMediaCommandsTest, PageTurnsReachThePeersWhileTheTimersOwnTurnsStayHere)
{
    ASSERT_NE(dynamic_cast<OvContentMediaCommands *>(OvMediaCommands::instance()), nullptr)
        << "the command runner is installed when the library loads";
    RecordingNetwork network;
    PagedDocument document(3);

    EXPECT_TRUE(OvMediaCommands::instance()->officePrevNext(&document, false, OvMediaCommands::defaultSyncFlags));
    EXPECT_EQ(document.currentPage(), 1);
    ASSERT_EQ(network.sent.size(), 1u);
    EXPECT_EQ(network.sent[0].typeId, CmdImpl::Media::OfficePrevNext::typeId);
    EXPECT_EQ(network.sent[0].pack.value("_key0").toString(), document.safeId());
    EXPECT_FALSE(network.sent[0].pack.value("_key1").toBool());

    EXPECT_TRUE(OvMediaCommands::instance()->officePrevNext(&document, false, OvOfficeMedia::peerReceivedFlag));
    EXPECT_EQ(document.currentPage(), 2);
    EXPECT_EQ(network.sent.size(), 1u) << "a station turns its own pages by its own timer";

    EXPECT_TRUE(OvMediaCommands::instance()->officePlayPause(document.safeId(), false, OvMediaCommands::defaultSyncFlags));
    EXPECT_EQ(document.played, QList<bool>{false});
    EXPECT_FALSE(OvMediaCommands::instance()->officePrevNext(nullptr, true, OvMediaCommands::defaultSyncFlags));
}

TEST(OvContentMediaCommandsTest, APeersCommandFindsItsItemByIdAndAGoneItemIsNotTurned)
{
    RecordingNetwork network;
    PagedDocument document(4);
    CmdImpl::Media::OfficePrevNext sent(&document, false);
    EXPECT_TRUE(runFromPeer(CmdImpl::Media::OfficePrevNext::typeId, sent.args().clone()));
    EXPECT_EQ(document.currentPage(), 1);

    OvDataPack gone;
    gone.setValue("_key0", QUuid::createUuid().toString());
    gone.setValue("_key1", false);
    EXPECT_FALSE(runFromPeer(CmdImpl::Media::OfficePrevNext::typeId, gone));
    OvDataPack missingKey;
    EXPECT_FALSE(runFromPeer(CmdImpl::Media::OfficePrevNext::typeId, missingKey)) << "an empty id names no item";
    OvDataPack noItem = sent.args().clone();
    noItem.setValue("_key0", QStringLiteral("{nullptr_guid}"));
    EXPECT_FALSE(runFromPeer(CmdImpl::Media::OfficePrevNext::typeId, noItem)) << "the null id names no item";
    EXPECT_EQ(document.currentPage(), 1);

    OvDataPack play;
    play.setValue("_key0", document.safeId());
    play.setValue("_key1", true);
    EXPECT_TRUE(runFromPeer(CmdImpl::Media::OfficePlayPause::typeId, play));
    EXPECT_EQ(document.played, QList<bool>{true});
    play.setValue("_key0", QUuid::createUuid().toString());
    EXPECT_FALSE(runFromPeer(CmdImpl::Media::OfficePlayPause::typeId, play)) << "refused, not reported as run";
    EXPECT_EQ(document.played, QList<bool>{true});
}

TEST(OvContentMediaCommandsTest, WebPageParametersApplyWhenTheyDifferAndDamagedOnesAreRefused)
{
    RecordingNetwork network;
    BrowserParams start;
    OvBrowserMediaItem item(QUuid::createUuid().toString(), start, nullptr);
    BrowserParams wanted = item.parameters();
    wanted.currentAddress = "https://example.org/wanted";
    wanted.addresses = QStringList{wanted.currentAddress};
    wanted.pageSize = QSize(1280, 720);

    EXPECT_TRUE(OvMediaCommands::instance()->browserSetting(&item, wanted, OvMediaCommands::defaultSyncFlags));
    EXPECT_EQ(item.parameters(), wanted);
    ASSERT_EQ(network.sent.size(), 1u);
    EXPECT_EQ(network.sent[0].typeId, CmdImpl::Media::BrowserSetting::typeId);

    // Built here with apply-locally off: the item applied them itself.
    BrowserParams other = wanted;
    other.pageSize = QSize(640, 360);
    auto local = std::make_shared<CmdImpl::Media::BrowserSetting>(&item, other, false);
    EXPECT_TRUE(OvCMD::executeCommand(local).executed);
    EXPECT_EQ(item.parameters().pageSize, QSize(1280, 720));
    // The same command on a peer applies them.
    EXPECT_TRUE(runFromPeer(CmdImpl::Media::BrowserSetting::typeId, local->args().clone()));
    EXPECT_EQ(item.parameters().pageSize, QSize(640, 360));

    OvDataPack damaged = local->args().clone();
    damaged.setValue("_key1", QByteArray("\xff\xff\xff\x7f garbage", 12));
    auto rebuilt = std::make_shared<CmdImpl::Media::BrowserSetting>(damaged);
    EXPECT_FALSE(rebuilt->hasParams());
    EXPECT_FALSE(runFromPeer(CmdImpl::Media::BrowserSetting::typeId, damaged)) << "refused, not reported as run";
    EXPECT_EQ(item.parameters().pageSize, QSize(640, 360));
}

TEST(OvContentMediaCommandsTest, SpreadsheetSettingsTravelWithTheCommandAndDamagedOnesAreRefused)
{
    RecordingNetwork network;
    OvExcelMediaItem sheet(QUuid::createUuid().toString(), "/no/such/sheet.xlsx", nullptr, nullptr);
    ExcelClipInfo settings;
    settings.pageSize = QSize(800, 600);
    settings.left = 10;
    settings.turn = false;
    EXPECT_TRUE(OvMediaCommands::instance()->excelSetting(&sheet, true, 4000, true, settings,
                                                          OvMediaCommands::defaultSyncFlags));
    EXPECT_TRUE(sheet.isInverted());
    EXPECT_TRUE(sheet.isAutoPlay());
    EXPECT_EQ(sheet.timeInterval(), 4000);
    EXPECT_EQ(sheet.sheetSettings(), settings);
    EXPECT_EQ(QSize(sheet.record()->width, sheet.record()->height), QSize(810, 600));
    ASSERT_EQ(network.sent.size(), 1u);
    EXPECT_EQ(network.sent[0].typeId, CmdImpl::Media::ExcelSetting::typeId);

    // A peer's command rebuilt from the pack gives the same settings.
    sheet.applyClipSettings(ExcelClipInfo());
    EXPECT_TRUE(runFromPeer(CmdImpl::Media::ExcelSetting::typeId, network.sent[0].pack));
    EXPECT_EQ(sheet.sheetSettings(), settings);

    // The settings travel as a child pack: margins in their own grandchild.
    const OvDataPack &sent = network.sent[0].pack;
    const OvDataPack clip = sent.childAt(sent.value("_key4").toInt());
    EXPECT_EQ(clip.childAt(clip.value("_key0").toInt()).value("_key0").toInt(), 10);
    EXPECT_EQ(clip.value("_key1").toSize(), QSize(800, 600));
    EXPECT_EQ(clip.value("_key3").toInt(), 50);
    EXPECT_FALSE(clip.value("_key4").toBool());

    struct Damage
    {
        const char *what;
        std::function<void(OvDataPack &)> apply;
    };
    const QList<Damage> damages{
        {"a child index that names no child", [](OvDataPack &p) { p.setValue("_key4", 7); }},
        {"a child index that is no number", [](OvDataPack &p) { p.setValue("_key4", QByteArray("\x7f\xff", 2)); }},
        {"a margin out of bounds",
         [](OvDataPack &p) {
             OvDataPack c = p.childAt(p.value("_key4").toInt());
             c.childAt(c.value("_key0").toInt()).setValue("_key0", ExcelClipInfo::maxMargin + 1);
         }},
        {"a page side out of bounds",
         [](OvDataPack &p) { p.childAt(p.value("_key4").toInt()).setValue("_key1", QSize(ExcelClipInfo::maxPageSide + 1, 5)); }},
    };
    for (const Damage &d : damages) {
        OvDataPack damaged = network.sent[0].pack.clone();
        damaged.setValue("_key1", false);
        d.apply(damaged);
        EXPECT_FALSE(CmdImpl::Media::ExcelSetting(damaged).hasSettings()) << d.what;
        EXPECT_FALSE(runFromPeer(CmdImpl::Media::ExcelSetting::typeId, damaged)) << d.what << ": refused, not run";
        EXPECT_TRUE(sheet.isAutoPlay()) << d.what << ": nothing of a damaged command applies";
    }
}

TEST(OvContentMediaCommandsTest, PageTurnIntervalsBelowASecondAreRaisedFromSettingsAndRefusedFromPeers)
{
    RecordingNetwork network;
    OvExcelMediaItem sheet(QUuid::createUuid().toString(), "/no/such/sheet.xlsx", nullptr, nullptr);
    const ExcelClipInfo settings = sheet.sheetSettings();
    struct Case
    {
        int requestedMs;
        int takenMs;      // from settings: raised to the shortest
        bool peerRuns;    // from a peer: refused below the shortest
    };
    const Case cases[] = {
        {std::numeric_limits<int>::min(), 1000, false}, {-4000, 1000, false}, {0, 1000, false},
        {1, 1000, false}, {999, 1000, false}, {1000, 1000, true}, {2500, 2500, true},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.requestedMs);
        sheet.setAutoPlay(false, 7000);
        sheet.setAutoPlay(true, c.requestedMs);
        EXPECT_EQ(sheet.timeInterval(), c.takenMs);
        EXPECT_TRUE(sheet.isPageTurnTimerActive());

        network.sent.clear();
        EXPECT_TRUE(OvMediaCommands::instance()->excelSetting(&sheet, true, c.requestedMs, false, settings,
                                                              OvMediaCommands::defaultSyncFlags));
        EXPECT_EQ(sheet.timeInterval(), c.takenMs);
        ASSERT_EQ(network.sent.size(), 1u);
        EXPECT_EQ(network.sent[0].pack.value("_key2").toInt(), c.takenMs) << "peers get the interval taken";

        sheet.setAutoPlay(false, 7000);
        OvDataPack fromPeer = network.sent[0].pack.clone();
        fromPeer.setValue("_key2", c.requestedMs);
        EXPECT_EQ(runFromPeer(CmdImpl::Media::ExcelSetting::typeId, fromPeer), c.peerRuns);
        EXPECT_EQ(sheet.timeInterval(), c.peerRuns ? c.requestedMs : 7000);
        EXPECT_EQ(sheet.isAutoPlay(), c.peerRuns);
    }
}

TEST(OvContentMediaCommandsTest, AnEditedTableReachesThePeersAndDamagedBytesAreRefused)
{
    RecordingNetwork network;
    OvTableMediaItem table(QUuid::createUuid().toString());
    OvTableData edited = OvTableData::defaultTable();
    edited.rowHeights = {60, 60, 60};
    edited.texts[4] = QStringLiteral("中");
    EXPECT_TRUE(OvMediaCommands::instance()->tableSetting(&table, edited.toBytes(), OvMediaCommands::defaultSyncFlags));
    EXPECT_EQ(table.tableData(), edited.toBytes());
    EXPECT_EQ(QSize(table.record()->width, table.record()->height), QSize(361, 181)) << "with the last grid line";
    ASSERT_EQ(network.sent.size(), 1u);
    EXPECT_EQ(network.sent[0].typeId, CmdImpl::Media::TableSetting::typeId);
    EXPECT_EQ(network.sent[0].pack.value("_key0").toString(), table.safeId());

    // A peer's command rebuilt from the pack gives the same table.
    table.applyTableData(QByteArray());
    EXPECT_TRUE(runFromPeer(CmdImpl::Media::TableSetting::typeId, network.sent[0].pack));
    EXPECT_EQ(table.tableData(), edited.toBytes());

    OvDataPack damaged = network.sent[0].pack.clone();
    damaged.setValue("_key1", edited.toBytes().left(20));
    EXPECT_FALSE(CmdImpl::Media::TableSetting(damaged).hasTable());
    EXPECT_FALSE(runFromPeer(CmdImpl::Media::TableSetting::typeId, damaged)) << "refused, not reported as run";
    EXPECT_EQ(table.tableData(), edited.toBytes()) << "damaged bytes keep the table";
    EXPECT_FALSE(OvMediaCommands::instance()->tableSetting(nullptr, edited.toBytes(), 0));
}
