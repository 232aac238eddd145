// The prize-draw and office page commands: a draw set up, started and
// stopped through its commands reaches the peers with its roll order, only
// the station that stopped it chooses and sends the winner, a roll that lost
// its pool ends with no winner, and prize and winner changes follow their
// order; office pages stay within the document.
#include "OvCommandsTestSupport.h"

#include "commands/MediaLotteryAddOne.h"
#include "commands/MediaLotteryChangeAward.h"
#include "commands/MediaLotteryFinishOnce.h"
#include "commands/MediaLotteryGiveup.h"
#include "commands/MediaLotteryPick.h"
#include "commands/MediaLotteryReset.h"
#include "commands/MediaLotterySetting.h"
#include "commands/MediaLotteryShortcut.h"
#include "commands/MediaOfficeChanagePage.h"
#include "commands/MediaOfficePlayPause.h"
#include "media/E_MediaType.h"
#include "media/OvLotteryMediaItem.h"
#include "media/OvMediaManager.h"
#include "media/OvOfficeMedia.h"

#include "invoker/InvokerHelper.h"
#include "support/OvBusRecorder.h"
#include "support/OvRecordingStationNetwork.h"

#include <QUuid>

namespace {

struct LotteryOfficeTest : CommandsTest::SettingsTest
{
    static bool run(const OvCMD::CommandPtr &command) { return OvCMD::executeCommand(command).executed; }
    static bool runAsPeer(const OvCMD::CommandPtr &sent)
    {
        return CommandsTest::runAsReceived(sent, {QStringLiteral("127.0.0.1"), 2, true});
    }
    static st_LotterySetting drawOf(const QStringList &persons, const QVector<st_LotterySetting::Prize> &prizes)
    {
        st_LotterySetting setting;
        setting.name = QStringLiteral("年会抽奖");
        setting.folder = QStringLiteral("/nonexistent/persons");
        setting.loadPersons(persons);
        setting.prizes = prizes;
        return setting;
    }
    // Turns the event loop until the draw is in that state.
    bool reaches(int state) const
    {
        InvokerHelper::waitUntil(5000, [this, state] { return lottery.state() == state; });
        return lottery.state() == state;
    }
    // The command types this station sent to the peers, in order.
    QList<int> sentTypes() const
    {
        QList<int> types;
        for (const auto &sent : network.sent)
            types.append(sent.typeId);
        return types;
    }
    OvRecordingStationNetwork network;
    OvLotteryMediaItem lottery{QUuid::createUuid().toString()};
};

struct ShownDocument : OvOfficeMedia
{
    explicit ShownDocument(int pages)
        : OvOfficeMedia(MT_Word, QUuid::createUuid().toString(), QStringLiteral("/docs/a.docx")), pages(pages)
    {
    }
    int pageCount() const override { return pages; }
    void updateFromPack(const OvDataPack &) override {}
    void setPlaying(bool playing) override { played.append(playing); }
    int pages;
    QList<bool> played;
};

} // namespace

TEST_F(LotteryOfficeTest, SettingsNameTheDrawAndAPeerTakesThemWithTheRollOrder)
{
    OvBusRecorder bus{OvLotteryMediaItem::prizesChanged};
    const st_LotterySetting setting =
        drawOf({"张三.jpg", "李四.png", "王五.v2.jpg"}, {{"一等奖", 1, 0}, {"二等奖", 2, 0}});
    auto sent = std::make_shared<CmdImpl::Media::LotterySetting>(&lottery, setting);
    ASSERT_TRUE(runAsPeer(sent));
    EXPECT_TRUE(lottery.setting(false).sameAs(setting));
    EXPECT_EQ(lottery.name(), setting.name);
    EXPECT_EQ(QStringList(lottery.pool().toList()), sent->poolOrder()) << "the order made where it was set";
    QStringList pool = sent->poolOrder();
    pool.sort();
    EXPECT_EQ(pool, (QStringList{"张三.jpg", "李四.png", "王五.v2.jpg"}));
    EXPECT_EQ(lottery.currentPrize(), "一等奖") << "a prize of the list";
    EXPECT_EQ(bus.ids, QList<int>{OvLotteryMediaItem::prizesChanged});

    // A peer's prize list whose entry lacks its places is refused whole.
    OvDataPack damaged = sent->args().clone();
    OvDataPack fields = damaged.childAt(damaged.value("_key1").toInt());
    fields.childAt(fields.value("_key3").toInt()).childAt(0).removeValue("_key1");
    ASSERT_TRUE(CommandsTest::runAsReceived(OvCMD::createCommand(CmdImpl::Media::LotterySetting::typeId, damaged),
                                            {QStringLiteral("127.0.0.1"), 2, true}));
    EXPECT_EQ(bus.ids.size(), 1) << "the damaged setting changed nothing";
}

TEST_F(LotteryOfficeTest, TheEditorsSettingStreamIsTakenAndGetsItsRollOrderWhereItIsMade)
{
    const st_LotterySetting setting = drawOf({"a.jpg", "b.jpg", "c.jpg"}, {{"一等奖", 2, 0}});
    QByteArray stream;
    QDataStream out(&stream, QIODevice::WriteOnly);
    out.setVersion(st_LotterySetting::streamVersion);
    out << setting;
    const OvCMD::CommandPtr made =
        OvCMD::createCommand(CmdImpl::Media::LotterySetting::typeId, OvContentArgWriter().pointer(&lottery).value(stream).pack());
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(run(made));
    EXPECT_TRUE(lottery.setting(false).sameAs(setting));
    const QStringList order = made->args().value("_key2").toStringList();
    EXPECT_EQ(QStringList(lottery.pool().toList()), order) << "the order travels with the command";

    // A stream cut short is refused whole.
    const OvCMD::CommandPtr cut = OvCMD::createCommand(
        CmdImpl::Media::LotterySetting::typeId, OvContentArgWriter().pointer(&lottery).value(stream.left(9)).pack());
    ASSERT_TRUE(cut == nullptr || !run(cut));
    EXPECT_TRUE(lottery.setting(false).sameAs(setting));
}

TEST_F(LotteryOfficeTest, OnlyTheStationThatStopsTheDrawChoosesAndSendsTheWinner)
{
    OvBusRecorder bus{OvLotteryMediaItem::recordsChanged};
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(
        &lottery, drawOf({"a.jpg", "b.jpg", "c.jpg"}, {{"一等奖", 2, 0}}))));
    network.sent.clear();

    EXPECT_EQ(lottery.pick(), OvLotteryMediaItem::PickRan);
    ASSERT_TRUE(reaches(2)) << "rolling";
    EXPECT_EQ(lottery.pick(), OvLotteryMediaItem::PickRan);
    ASSERT_TRUE(reaches(0));
    ASSERT_EQ(sentTypes(), (QList<int>{CmdImpl::Media::LotteryPick::typeId, CmdImpl::Media::LotteryPick::typeId,
                                       CmdImpl::Media::LotteryFinishOnce::typeId}));
    const QString winner = network.sent.back().pack.value("_key1").toString();
    EXPECT_EQ(lottery.shownWinner(), winner);
    EXPECT_EQ(lottery.winners().value("一等奖"), QStringList{winner});
    EXPECT_FALSE(lottery.pool().contains(winner));
    EXPECT_EQ(lottery.pool().size(), 2);
    EXPECT_EQ(bus.ids.size(), 1);
    EXPECT_EQ(int(lottery.position()) % 30, 15) << "the roll stops in the middle of the winner's cell";

    // A peer's stop chooses nothing here: the winner comes from that peer.
    network.sent.clear();
    ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::LotteryPick>(&lottery, true)));
    ASSERT_TRUE(reaches(2));
    ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::LotteryPick>(&lottery, false)));
    ASSERT_TRUE(reaches(0));
    EXPECT_TRUE(network.sent.empty());
    EXPECT_EQ(lottery.records(true).size(), 1);
    const QString second = lottery.pool().first();
    ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::LotteryFinishOnce>(&lottery, second)));
    EXPECT_EQ(lottery.shownWinner(), second);
    EXPECT_EQ(lottery.winners().value("一等奖"), (QStringList{winner, second}));
    ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::LotteryFinishOnce>(&lottery, second)));
    EXPECT_EQ(lottery.records(true).size(), 2) << "a name already drawn is not recorded twice";

    EXPECT_EQ(lottery.pick(), OvLotteryMediaItem::NoPlaceLeft) << "both places are won";
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryAddOne>(&lottery)));
    EXPECT_EQ(lottery.setting(false).prizes.value(0).total, 3);
}

TEST_F(LotteryOfficeTest, ARollWhosePoolRanOutStopsWithoutAWinner)
{
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(&lottery, drawOf({"only.jpg"}, {{"奖", 5, 0}}))));
    ASSERT_EQ(lottery.pick(), OvLotteryMediaItem::PickRan);
    ASSERT_TRUE(reaches(2));
    // Another station's winner takes the last participant while this one rolls.
    ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::LotteryFinishOnce>(&lottery, "only.jpg")));
    network.sent.clear();
    ASSERT_EQ(lottery.pick(), OvLotteryMediaItem::PickRan) << "the roll still stops";
    ASSERT_TRUE(reaches(0));
    EXPECT_EQ(sentTypes(), QList<int>{CmdImpl::Media::LotteryPick::typeId}) << "no winner is chosen";
    EXPECT_EQ(lottery.records(true).size(), 1);
    EXPECT_EQ(lottery.pick(), OvLotteryMediaItem::PoolEmpty);
}

TEST_F(LotteryOfficeTest, AGivenUpPrizeFreesThePlaceButThePersonStaysOutOfThePool)
{
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(
        &lottery, drawOf({"a.jpg", "b.jpg"}, {{"一等奖", 1, 0}, {"一等奖", 4, 0}, {"二等奖", 1, 0}}))));
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryFinishOnce>(&lottery, "a.jpg")));
    const QVector<QString> order = lottery.pool();
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryGiveup>(&lottery, "a.jpg")));
    ASSERT_EQ(lottery.records(true).size(), 1);
    EXPECT_TRUE(lottery.records(true).at(0).givenUp);
    EXPECT_TRUE(lottery.records(false).isEmpty());
    EXPECT_TRUE(lottery.winners().value("一等奖").isEmpty());
    EXPECT_EQ(lottery.pool(), QVector<QString>{"b.jpg"});
    EXPECT_TRUE(lottery.hasPlacesLeft());

    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(
        &lottery, drawOf({"a.jpg", "b.jpg", "c.jpg"}, {{"一等奖", 1, 0}}))));
    EXPECT_EQ(lottery.pool(), order) << "a draw with records keeps its pool";

    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(
        &lottery, drawOf({"a.jpg"}, {{"一等奖", 1, 0}, {"一等奖", 4, 0}}))));
    EXPECT_TRUE(lottery.pool().isEmpty()) << "b is no participant any more and cannot be drawn";
    EXPECT_EQ(lottery.pick(), OvLotteryMediaItem::PoolEmpty);
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryAddOne>(&lottery)));
    const st_LotterySetting now = lottery.setting(false);
    EXPECT_EQ(now.prizes.value(0).total, 2);
    EXPECT_EQ(now.prizes.value(1).total, 5);

    auto reset = std::make_shared<CmdImpl::Media::LotteryReset>(&lottery);
    ASSERT_TRUE(run(reset));
    EXPECT_TRUE(lottery.records(true).isEmpty());
    EXPECT_TRUE(lottery.winners().isEmpty());
    EXPECT_EQ(lottery.pool(), QVector<QString>{"a.jpg"});
}

TEST_F(LotteryOfficeTest, AResetCarriesItsRollOrderToThePeers)
{
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(
        &lottery, drawOf({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}, {{"一等奖", 3, 0}}))));
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryFinishOnce>(&lottery, "c.jpg")));
    auto reset = std::make_shared<CmdImpl::Media::LotteryReset>(&lottery);
    ASSERT_TRUE(runAsPeer(reset));
    EXPECT_EQ(QStringList(lottery.pool().toList()), reset->args().value("_key1").toStringList());
    EXPECT_EQ(lottery.pool().size(), 5);

    // An order that is no order of the participants is replaced by a shuffle.
    OvDataPack forged = reset->args().clone();
    forged.setValue("_key1", QStringList{"a.jpg", "a.jpg", "x.jpg", "b.jpg", "c.jpg"});
    ASSERT_TRUE(CommandsTest::runAsReceived(OvCMD::createCommand(CmdImpl::Media::LotteryReset::typeId, forged),
                                            {QStringLiteral("127.0.0.1"), 2, true}));
    QVector<QString> pool = lottery.pool();
    std::sort(pool.begin(), pool.end());
    EXPECT_EQ(pool, (QVector<QString>{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}));
}

TEST_F(LotteryOfficeTest, F7PicksOnlyOnADrawThatAProgramFileShows)
{
    struct Listed : OvMediaManager
    {
        QList<OvMediaItemBase *> mediaItemsOfType(int typeMask) const override
        {
            return (typeMask & MT_Lottery) ? QList<OvMediaItemBase *>{draw} : QList<OvMediaItemBase *>();
        }
        OvMediaItemBase *draw = nullptr;
    } library;
    library.draw = &lottery;
    OvMediaManager::install(&library);
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(&lottery, drawOf({"a.jpg"}, {{"奖", 1, 0}}))));
    network.sent.clear();
    MediaLotteryShortcut::pickShown();
    OvMediaManager::install(nullptr);
    EXPECT_TRUE(network.sent.empty()) << "no program file shows it";
    EXPECT_EQ(lottery.state(), 0);
}

TEST_F(LotteryOfficeTest, ChangingThePrizeTakesOnlyAPrizeOfTheList)
{
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(
        &lottery, drawOf({"a.jpg"}, {{"一等奖", 1, 0}, {"二等奖", 1, 0}}))));
    OvBusRecorder bus{OvLotteryMediaItem::prizesChanged};
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryChangeAward>(&lottery, "一等奖")));
    EXPECT_TRUE(bus.ids.isEmpty()) << "the prize it already is";
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryChangeAward>(&lottery, "三等奖")));
    EXPECT_EQ(lottery.currentPrize(), "一等奖") << "a prize the list lacks is refused";
    EXPECT_TRUE(bus.ids.isEmpty());
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryChangeAward>(&lottery, "二等奖")));
    EXPECT_EQ(lottery.currentPrize(), "二等奖");
    EXPECT_EQ(lottery.currentPrizeIndex(), 1);
    EXPECT_EQ(bus.ids.size(), 1);
}

TEST_F(LotteryOfficeTest, PagesStayWithinTheDocumentAndAShowTakesTheCarriedState)
{
    ShownDocument document(4);
    struct Case
    {
        int page;
        int shown;
    };
    for (const Case c : {Case{2, 2}, Case{0, 0}, Case{9, 3}}) {
        ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::OfficeChanagePage>(&document, c.page)));
        EXPECT_EQ(document.currentPage(), c.shown) << "page " << c.page;
    }
    ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::OfficeChanagePage>(&document, -1)));
    EXPECT_EQ(document.currentPage(), 3) << "a negative page from a peer is refused";

    for (bool play : {true, true, false, false})
        ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::OfficePlayPause>(document.safeId(), play)));
    EXPECT_EQ(document.played, (QList<bool>{true, true, false, false})) << "set, never toggled";
}

