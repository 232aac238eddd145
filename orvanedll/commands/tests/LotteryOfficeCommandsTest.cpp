// The prize-draw and office page commands: a draw set up, started and
// stopped through its commands reaches the peers, only the station that
// stopped it draws and sends the winner, a draw without candidates ends
// with no winner, and award and winner changes follow their order; office
// pages stay within the document.
#include "OvCommandsTestSupport.h"

#include "commands/MediaLotteryAddOne.h"
#include "commands/MediaLotteryChangeAward.h"
#include "commands/MediaLotteryFinishOnce.h"
#include "commands/MediaLotteryGiveup.h"
#include "commands/MediaLotteryPick.h"
#include "commands/MediaLotteryReset.h"
#include "commands/MediaLotterySetting.h"
#include "commands/MediaOfficeChanagePage.h"
#include "commands/MediaOfficePlayPause.h"
#include "media/E_MediaType.h"
#include "media/OvLotteryMediaItem.h"
#include "media/OvOfficeMedia.h"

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
    static OvLotterySettings drawOf(const QStringList &persons, const QVector<OvLotterySettings::Award> &awards)
    {
        OvLotterySettings settings;
        settings.title = QStringLiteral("年会抽奖");
        settings.folder = QStringLiteral("/nonexistent/persons");
        settings.persons = persons;
        settings.awards = awards;
        return settings;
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

TEST_F(LotteryOfficeTest, SettingsNameTheDrawAndAPeerRebuildsThemWhole)
{
    OvBusRecorder bus{OvLotteryMediaItem::awardsChanged};
    const OvLotterySettings settings =
        drawOf({"张三.jpg", "李四.png", "王五.v2.jpg"}, {{"一等奖", 1}, {"二等奖", 2}});
    auto sent = std::make_shared<CmdImpl::Media::LotterySetting>(&lottery, settings);
    ASSERT_TRUE(runAsPeer(sent));
    EXPECT_EQ(lottery.settings(), settings);
    EXPECT_EQ(lottery.name(), settings.title);
    QStringList candidates = lottery.candidates();
    candidates.sort();
    EXPECT_EQ(candidates, (QStringList{"张三", "李四", "王五"}));
    EXPECT_EQ(lottery.currentAward(), "一等奖");
    EXPECT_EQ(bus.ids, QList<int>{OvLotteryMediaItem::awardsChanged});

    // A peer's award list whose entry lacks its number is refused whole.
    OvDataPack damaged = sent->args().clone();
    OvDataPack fields = damaged.childAt(damaged.value("_key1").toInt());
    fields.childAt(fields.value("_key3").toInt()).childAt(0).removeValue("_key1");
    ASSERT_TRUE(CommandsTest::runAsReceived(OvCMD::createCommand(CmdImpl::Media::LotterySetting::typeId, damaged),
                                            {QStringLiteral("127.0.0.1"), 2, true}));
    EXPECT_EQ(bus.ids.size(), 1) << "the damaged settings changed nothing";
}

TEST_F(LotteryOfficeTest, OnlyTheStationThatStopsTheDrawDrawsAndSendsTheWinner)
{
    OvBusRecorder bus{OvLotteryMediaItem::winnersChanged};
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(
        &lottery, drawOf({"a.jpg", "b.jpg", "c.jpg"}, {{"一等奖", 2}}))));
    network.sent.clear();

    EXPECT_EQ(lottery.toggleDraw(), OvLotteryMediaItem::Toggled);
    EXPECT_TRUE(lottery.isDrawing());
    EXPECT_EQ(lottery.toggleDraw(), OvLotteryMediaItem::Toggled);
    EXPECT_FALSE(lottery.isDrawing());
    ASSERT_EQ(sentTypes(), (QList<int>{CmdImpl::Media::LotteryPick::typeId, CmdImpl::Media::LotteryPick::typeId,
                                       CmdImpl::Media::LotteryFinishOnce::typeId}));
    const QString winner = network.sent.back().pack.value("_key1").toString();
    EXPECT_EQ(lottery.shownWinner(), winner);
    EXPECT_EQ(lottery.wonUnder("一等奖"), QStringList{winner});
    EXPECT_FALSE(lottery.candidates().contains(winner));
    EXPECT_EQ(lottery.candidates().size(), 2);
    EXPECT_EQ(bus.ids.size(), 1);
    EXPECT_EQ(lottery.postedEvents().mid(lottery.postedEvents().size() - 2),
              (QStringList{"LotteryFinishOnceEvent", "LotteryFinishOnceEvent2"}));

    // A peer's stop draws nothing here: the winner comes from that peer.
    network.sent.clear();
    ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::LotteryPick>(&lottery, true)));
    ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::LotteryPick>(&lottery, false)));
    EXPECT_TRUE(network.sent.empty());
    EXPECT_EQ(lottery.winners().size(), 1);
    const QString second = lottery.candidates().first();
    ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::LotteryFinishOnce>(&lottery, second)));
    EXPECT_EQ(lottery.shownWinner(), second);
    EXPECT_EQ(lottery.wonUnder("一等奖"), (QStringList{winner, second}));

    EXPECT_EQ(lottery.toggleDraw(), OvLotteryMediaItem::AwardFull) << "both prizes are won";
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryAddOne>(&lottery)));
    EXPECT_EQ(lottery.settings().prizesOf("一等奖"), 3);
}

TEST_F(LotteryOfficeTest, ADrawWhoseCandidatesRanOutEndsWithoutAWinner)
{
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(&lottery, drawOf({"only.jpg"}, {{"奖", 5}}))));
    ASSERT_EQ(lottery.toggleDraw(), OvLotteryMediaItem::Toggled);
    // Another station's winner takes the last candidate while this one rolls.
    ASSERT_TRUE(runAsPeer(std::make_shared<CmdImpl::Media::LotteryFinishOnce>(&lottery, "only")));
    network.sent.clear();
    ASSERT_EQ(lottery.toggleDraw(), OvLotteryMediaItem::Toggled);
    EXPECT_EQ(sentTypes(), QList<int>{CmdImpl::Media::LotteryPick::typeId}) << "no winner is drawn";
    EXPECT_EQ(lottery.winners().size(), 1);
    EXPECT_EQ(lottery.toggleDraw(), OvLotteryMediaItem::NoCandidates);
}

TEST_F(LotteryOfficeTest, AGivenUpPrizeLeavesTheWonNamesButTheRecordAndTheCandidatesStay)
{
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(
        &lottery, drawOf({"a.jpg", "b.jpg"}, {{"一等奖", 1}, {"一等奖", 4}, {"二等奖", 1}}))));
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryFinishOnce>(&lottery, "a")));
    const QStringList order = lottery.candidates();
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryGiveup>(&lottery, "a")));
    ASSERT_EQ(lottery.winners().size(), 1);
    EXPECT_TRUE(lottery.winners()[0].givenUp);
    EXPECT_TRUE(lottery.wonUnder("一等奖").isEmpty());
    EXPECT_EQ(lottery.candidates(), QStringList{"b"});

    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(
        &lottery, drawOf({"a.jpg", "b.jpg", "c.jpg"}, {{"一等奖", 1}}))));
    EXPECT_EQ(lottery.candidates(), order) << "a draw with winners keeps who is left";

    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(
        &lottery, drawOf({"a.jpg"}, {{"一等奖", 1}, {"一等奖", 4}}))));
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryAddOne>(&lottery)));
    EXPECT_EQ(lottery.settings().awards, (QVector<OvLotterySettings::Award>{{"一等奖", 2}, {"一等奖", 5}}));

    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryReset>(&lottery)));
    EXPECT_TRUE(lottery.winners().isEmpty());
    EXPECT_EQ(lottery.candidates(), QStringList{"a"});
}

TEST_F(LotteryOfficeTest, ChangingToTheCurrentAwardSendsAndPostsNothing)
{
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(
        &lottery, drawOf({"a.jpg"}, {{"一等奖", 1}, {"二等奖", 1}}))));
    OvBusRecorder bus{OvLotteryMediaItem::awardsChanged};
    const int posted = lottery.postedEvents().size();
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryChangeAward>(&lottery, "一等奖")));
    EXPECT_TRUE(bus.ids.isEmpty());
    EXPECT_EQ(lottery.postedEvents().size(), posted);
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryChangeAward>(&lottery, "二等奖")));
    EXPECT_EQ(lottery.currentAward(), "二等奖");
    EXPECT_EQ(lottery.postedEvents().mid(posted), (QStringList{"LotteryChangeAwardEvent", "LotteryFinishOnceEvent"}));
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

TEST_F(LotteryOfficeTest, ThePictureShowsTheTitleTheAwardAndTheWinner)
{
    const QImage missing = lottery.currentImage(nullptr, true);
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(&lottery, drawOf({"王小明.jpg"}, {{"一等奖", 1}}))));
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotteryFinishOnce>(&lottery, "王小明")));
    const QImage drawn = lottery.currentImage(nullptr, true);
    ASSERT_EQ(drawn.size(), QSize(OvLotteryMediaItem::pictureWidth, OvLotteryMediaItem::pictureHeight));
    EXPECT_NE(drawn, missing);
    // Text in each band: the title, the award and the winner's name.
    for (const QRect band : {QRect(0, 80, 1920, 120), QRect(0, 260, 1920, 100), QRect(0, 420, 1920, 300)}) {
        int lit = 0;
        for (int y = band.top(); y < band.bottom(); y += 2)
            for (int x = 0; x < band.width(); x += 2)
                lit += qGray(drawn.pixel(x, y)) > 128;
        EXPECT_GT(lit, 50) << "band at " << band.top();
    }
    EXPECT_TRUE(lottery.currentImage(nullptr, false).isNull()) << "handed to the core once per drawing";
    if (const QString keep = qEnvironmentVariable("OV_KEEP_SHOTS"); !keep.isEmpty())
        drawn.save(keep + QStringLiteral("/lottery_winner.png"));
}

TEST_F(LotteryOfficeTest, TheDrawsSettingsAreSavedWithTheItemAndReadBack)
{
    const OvLotterySettings settings = drawOf({"a.jpg", "b.jpg"}, {{"一等奖", 1}, {"二等奖", 3}});
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::LotterySetting>(&lottery, settings)));
    OvDataPack saved;
    lottery.toPack(saved);
    saved.setValue("resourceid", QUuid::createUuid().toString());
    std::unique_ptr<OvMediaItemBase> loaded(OvLotteryMediaItem::createFromPack(saved));
    auto *read = dynamic_cast<OvLotteryMediaItem *>(loaded.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->settings(), settings);
    EXPECT_EQ(read->name(), settings.title);
    EXPECT_EQ(read->candidates().size(), 2);
}
