// The prize-draw item: its participants read from a folder of pictures, its
// draw data saved with the project and read back exactly, the draw's state
// sequence and winner choice, the pick answers, and its three pictures with
// one core object per display mode that follows the size it is shown at.
#include "CanvasReadBack.h"
#include "MediaFixtures.h"

#include "media/E_MediaType.h"
#include "media/OvLotteryDisplayUser.h"
#include "media/OvLotteryMediaItem.h"
#include "media/OvLotteryPainter.h"
#include "media/OvMediaTypeRegistry.h"

#include "media/OvCoreMediaUser.h"

#include "datapack/OvDataPack.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>

using namespace MediaTest;

namespace {

// The draw states as receivers of the state message see them.
class StateRecorder : public QObject
{
public:
    StateRecorder() { OvMsgEngine::instance()->subscribe(this, OvLotteryMediaItem::stateChanged); }
    ~StateRecorder() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<int> states;

protected:
    void customEvent(QEvent *event) override
    {
        if (auto *data = dynamic_cast<OvDataEvent *>(event))
            states.append(static_cast<OvLotteryMediaItem *>(data->data())->state());
    }
};

// A party that shows the draw in one mode at one size, as a lottery
// program file does.
struct ShowingUser : OvCoreMediaUser, OvLotteryDisplayUser
{
    ShowingUser(int mode, QSize shown) : mode(mode), shown(shown) {}
    int lotteryDisplayMode() const override { return mode; }
    QSize lotteryShownSize() const override { return shown; }
    void showLotteryPictureOf(QSize size) override { sources.append(size); }
    int mode;
    QSize shown;
    QList<QSize> sources;
};

st_LotterySetting drawOf(const QString &folder, const QStringList &files, const QVector<st_LotterySetting::Prize> &prizes)
{
    st_LotterySetting setting;
    setting.name = QStringLiteral("年会");
    setting.folder = folder;
    setting.loadPersons(files);
    setting.prizes = prizes;
    return setting;
}

QStringList letters(int count)
{
    QStringList files;
    for (int i = 0; i < count; ++i)
        files.append(QStringLiteral("p%1.png").arg(i));
    return files;
}

bool waitState(const OvLotteryMediaItem &item, int state)
{
    InvokerHelper::waitUntil(5000, [&] { return item.state() == state; });
    return item.state() == state;
}

// A whole draw on this station: started, rolled and stopped.
void drawOnce(OvLotteryMediaItem &item)
{
    item.startOrStop(true, true);
    ASSERT_TRUE(waitState(item, 2));
    item.startOrStop(false, true);
    ASSERT_TRUE(waitState(item, 0));
}

void sendProjectMessage(int id, QVariantMap *map)
{
    OvMsgEngine::instance()->sendPointer(id, map, false);
}

bool allTransparent(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0)
                return false;
    return true;
}

struct LotteryItemTest : ::testing::Test
{
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        ASSERT_TRUE(dir.isValid());
    }
    QString photo(const QString &name, int width = 120, int height = 160)
    {
        return makePng(dir.filePath(name), width, height);
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(LotteryItemTest, ParticipantsAreThePicturesOfTheFolderNamedUpToTheirFirstDot)
{
    ASSERT_FALSE(photo("Li.Ming.png").isEmpty());
    ASSERT_FALSE(ffmpegMake(dir.filePath("王五.jpg"), {"-f", "lavfi", "-i", "testsrc2=s=80x60:d=1", "-frames:v", "1"})
                     .isEmpty());
    ASSERT_FALSE(ffmpegMake(dir.filePath("gif.gif"), {"-f", "lavfi", "-i", "testsrc2=s=80x60:d=1", "-frames:v", "1"})
                     .isEmpty());
    QStringList found = st_LotterySetting::pictureFiles(dir.path());
    found.sort();
    EXPECT_EQ(found, (QStringList{"Li.Ming.png", "王五.jpg"})) << "PNG and JPEG pictures only";

    st_LotterySetting setting;
    setting.folder = dir.path();
    setting.loadPersons({"Li.Ming.png", ".png", "王五.jpg", "missing.png", "Li.Ming.png", "../Li.Ming.png"});
    EXPECT_EQ(setting.fileNames(), (QStringList{"Li.Ming.png", ".png", "王五.jpg", "missing.png"}))
        << "a name given twice keeps its first place; a path is no file of the folder";
    EXPECT_EQ(setting.persons.find("Li.Ming.png")->name, "Li");
    EXPECT_EQ(setting.persons.find(".png")->name, "");
    EXPECT_EQ(setting.persons.find("王五.jpg")->photo.size(), QSize(80, 60));
    EXPECT_EQ(setting.persons.find("missing.png")->photo, st_LotterySetting::placeholderPhoto())
        << "an unreadable picture shows the placeholder and stays in the draw";
    EXPECT_TRUE(st_LotterySetting::pictureFiles(dir.filePath("nothing-here")).isEmpty());
}

TEST_F(LotteryItemTest, AHugePhotoIsKeptAtMostTheBoundASide)
{
    ASSERT_FALSE(photo("big.png", 3000, 1500).isEmpty());
    const QImage read = st_LotterySetting::readPhoto(dir.filePath("big.png"));
    EXPECT_EQ(read.size(), QSize(1024, 512));
}

TEST_F(LotteryItemTest, TheDrawDataIsSavedWithTheProjectAndReadBackExactly)
{
    for (const QString &name : letters(6))
        ASSERT_FALSE(photo(name).isEmpty());
    const QString guid = QUuid::createUuid().toString();
    QVariantMap map;
    OvLotteryDrawData saved;
    {
        OvLotteryMediaItem item(guid);
        item.applySetting(drawOf(dir.path(), letters(6), {{"一等奖", 2, 0}, {"二等奖", 3, 0}}));
        const QVector<QString> pool = item.pool();
        item.finishOnce(pool.at(2));
        item.finishOnce(pool.at(4));
        item.giveUp(pool.at(2));
        ASSERT_TRUE(item.changePrize("二等奖"));
        item.finishOnce(pool.at(0));
        saved = item.drawData();
        sendProjectMessage(OvLotteryMediaItem::projectSaving, &map);
    }
    ASSERT_TRUE(map.contains(guid));
    OvDataPack pack;
    pack.setValue("resourceid", guid);
    pack.setValue("name", "年会");
    std::unique_ptr<OvMediaItemBase> made(OvLotteryMediaItem::createFromPack(pack));
    auto *read = dynamic_cast<OvLotteryMediaItem *>(made.get());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->pool().isEmpty()) << "an item from its pack waits for the project";
    sendProjectMessage(OvLotteryMediaItem::projectLoaded, &map);
    const OvLotteryDrawData back = read->drawData();
    EXPECT_EQ(back.toBytes(), saved.toBytes());
    EXPECT_EQ(back.pool, saved.pool) << "no shuffle on load";
    EXPECT_EQ(back.records, saved.records);
    EXPECT_TRUE(back.records.at(0).givenUp);
    EXPECT_EQ(back.winners, saved.winners);
    EXPECT_EQ(back.currentPrize, "二等奖");
    EXPECT_EQ(back.setting.persons.find(saved.pool.at(1))->photo.size(), QSize(120, 160)) << "photos read again";

    // A project without this draw's entry leaves the item as it is.
    QVariantMap other;
    sendProjectMessage(OvLotteryMediaItem::projectLoaded, &other);
    EXPECT_EQ(read->drawData().toBytes(), saved.toBytes());
}

TEST_F(LotteryItemTest, ACutBlobKeepsWhatWasReadWholeAndLeavesTheRestEmpty)
{
    OvLotteryDrawData data;
    data.setting = drawOf(dir.path(), {"a.png", "b.png"}, {{"一等奖", 1, 0}});
    data.currentPrize = "一等奖";
    data.pool = {"b.png"};
    data.records = {{"a.png", "一等奖", false}};
    data.winners = {{"一等奖", {"a.png"}}};
    const QByteArray whole = data.toBytes();
    OvLotteryDrawData read;
    QString fault;
    ASSERT_TRUE(OvLotteryDrawData::fromBytes(whole, &read, &fault)) << qPrintable(fault);
    EXPECT_EQ(read.toBytes(), whole);
    for (int cut = 0; cut < whole.size(); cut += 3) {
        ASSERT_FALSE(OvLotteryDrawData::fromBytes(whole.left(cut), &read, &fault)) << cut;
        EXPECT_FALSE(fault.isEmpty());
        EXPECT_TRUE(read.winners.isEmpty()) << cut;
        EXPECT_TRUE(read.pool.isEmpty() || read.pool == data.pool) << cut;
    }
    QByteArray hostile = whole;
    hostile.replace(hostile.indexOf(QByteArray::fromHex("00000002")), 4, QByteArray::fromHex("7fffffff"));
    EXPECT_FALSE(OvLotteryDrawData::fromBytes(hostile, &read, &fault)) << "a count out of range";
}

TEST_F(LotteryItemTest, AnItemSavedByEarlierVersionsTakesItsSettingOnce)
{
    OvDataPack pack;
    pack.setValue("resourceid", QUuid::createUuid().toString());
    pack.setValue("name", "旧抽奖");
    OvDataPack old;
    old.setName("LotterySettings");
    old.setValue("title", "旧抽奖");
    old.setValue("folder", dir.path());
    old.setValue("persons", QStringList{"a.png", "b.png"});
    OvDataPack award;
    award.setName("Award");
    award.setValue("name", "一等奖");
    award.setValue("prizes", 2);
    old.appendChild(award);
    pack.appendChild(old);
    std::unique_ptr<OvMediaItemBase> made(OvLotteryMediaItem::createFromPack(pack));
    auto *item = dynamic_cast<OvLotteryMediaItem *>(made.get());
    ASSERT_NE(item, nullptr);
    const st_LotterySetting setting = item->setting(false);
    EXPECT_EQ(setting.fileNames(), (QStringList{"a.png", "b.png"}));
    EXPECT_EQ(setting.prizes.value(0).total, 2);
    EXPECT_EQ(item->currentPrize(), "一等奖");
    EXPECT_EQ(item->pool().size(), 2);
    EXPECT_EQ(item->mediaType(), MT_Lottery);
    EXPECT_EQ(item->typeId(), "ovmedia/lottery");
}

TEST_F(LotteryItemTest, ADrawGoesThroughItsStatesAndStopsInTheMiddleOfTheWinnersCell)
{
    OvLotteryMediaItem item(QUuid::createUuid().toString());
    item.applySetting(drawOf(dir.path(), letters(7), {{"一等奖", 3, 0}}));
    StateRecorder recorder;
    item.startOrStop(true, true);
    EXPECT_EQ(item.state(), 1);
    item.startOrStop(false, true);
    InvokerHelper::waitUntil(200, [] { return false; });
    EXPECT_EQ(item.state(), 2) << "a stop while speeding up is ignored";
    EXPECT_EQ(item.setting(true).prizes.value(0).drawn, 1) << "the draw under way counts";
    EXPECT_EQ(item.setting(false).prizes.value(0).drawn, 0);
    item.startOrStop(false, true);
    EXPECT_EQ(item.state(), 3);
    item.startOrStop(true, true);
    ASSERT_TRUE(waitState(item, 0)) << "a start while slowing down is ignored";
    InvokerHelper::waitUntil(100, [] { return false; });
    EXPECT_EQ(recorder.states, (QList<int>{1, 2, 3, 0}));
    const QVector<st_LotteryRecord> records = item.records(true);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(int(item.position()) % 30, 15);
    EXPECT_EQ(item.shownWinner(), records.at(0).person);
    EXPECT_EQ(item.pool().size(), 6);

    // A reset while rolling abandons the draw.
    item.startOrStop(true, true);
    ASSERT_TRUE(waitState(item, 2));
    item.reset();
    EXPECT_EQ(item.state(), 0);
    InvokerHelper::waitUntil(200, [] { return false; });
    EXPECT_EQ(item.state(), 0) << "the roll timer is gone";
    EXPECT_TRUE(item.records(true).isEmpty());
    EXPECT_TRUE(item.winners().isEmpty());
    EXPECT_EQ(item.pool().size(), 7);
}

TEST_F(LotteryItemTest, EveryParticipantCanWinAndNoneTwice)
{
    OvLotteryMediaItem item(QUuid::createUuid().toString());
    item.applySetting(drawOf(dir.path(), letters(4), {{"一等奖", 4, 0}}));
    QSet<QString> won;
    for (int i = 0; i < 4; ++i) {
        drawOnce(item);
        ASSERT_EQ(item.records(true).size(), i + 1);
        won.insert(item.records(true).last().person);
    }
    EXPECT_EQ(won.size(), 4);
    EXPECT_EQ(item.pick(), OvLotteryMediaItem::PoolEmpty);
}

TEST_F(LotteryItemTest, PickAnswersForAnEmptyPoolBeforeAFullPrize)
{
    struct Case
    {
        const char *what;
        int persons;
        int places;
        int afterOneWin;
    };
    for (const Case &c : {Case{"a pool of one", 1, 3, OvLotteryMediaItem::PoolEmpty},
                          Case{"one place", 3, 1, OvLotteryMediaItem::NoPlaceLeft},
                          Case{"both", 1, 1, OvLotteryMediaItem::PoolEmpty}}) {
        OvLotteryMediaItem item(QUuid::createUuid().toString());
        item.applySetting(drawOf(dir.path(), letters(c.persons), {{"一等奖", c.places, 0}}));
        drawOnce(item);
        EXPECT_EQ(item.pick(), c.afterOneWin) << c.what;
        EXPECT_EQ(item.state(), 0) << c.what << ": nothing started";
    }
    OvLotteryMediaItem item(QUuid::createUuid().toString());
    item.applySetting(drawOf(dir.path(), letters(3), {{"一等奖", 1, 0}}));
    drawOnce(item);
    const QString first = item.records(true).at(0).person;
    item.giveUp(first);
    EXPECT_TRUE(item.hasPlacesLeft()) << "the place is free again";
    EXPECT_FALSE(item.pool().contains(first)) << "but the person does not return";
    drawOnce(item);
    EXPECT_NE(item.records(true).at(1).person, first);
    EXPECT_EQ(item.pick(), OvLotteryMediaItem::NoPlaceLeft);
    item.addPlace();
    EXPECT_TRUE(item.hasPlacesLeft());
    EXPECT_EQ(item.setting(false).prizes.value(0).total, 2);

    OvLotteryMediaItem none(QUuid::createUuid().toString());
    none.applySetting(drawOf(dir.path(), letters(2), {}));
    EXPECT_EQ(none.pick(), OvLotteryMediaItem::NoPlaceLeft) << "no prizes";
}

TEST_F(LotteryItemTest, RecordsSortByThePrizeListAndAnUnlistedPrizeComesFirst)
{
    OvLotteryMediaItem item(QUuid::createUuid().toString());
    item.applySetting(drawOf(dir.path(), letters(5), {{"一等奖", 2, 0}, {"二等奖", 2, 0}, {"三等奖", 2, 0}}));
    const QVector<QString> pool = item.pool();
    ASSERT_TRUE(item.changePrize("三等奖"));
    item.finishOnce(pool.at(0));
    ASSERT_TRUE(item.changePrize("一等奖"));
    item.finishOnce(pool.at(1));
    ASSERT_TRUE(item.changePrize("二等奖"));
    item.finishOnce(pool.at(2));
    item.giveUp(pool.at(1));
    const auto people = [](const QVector<st_LotteryRecord> &records) {
        QStringList names;
        for (const st_LotteryRecord &record : records)
            names.append(record.person + (record.givenUp ? "!" : ""));
        return names;
    };
    EXPECT_EQ(people(item.records(true)), (QStringList{pool.at(1) + "!", pool.at(2), pool.at(0)}));
    EXPECT_EQ(people(item.records(false)), (QStringList{pool.at(2), pool.at(0)}));
    // A setting without the third prize: its record sorts first.
    item.applySetting(drawOf(dir.path(), letters(5), {{"一等奖", 2, 0}, {"二等奖", 2, 0}}));
    EXPECT_EQ(people(item.records(false)), (QStringList{pool.at(0), pool.at(2)}));
    EXPECT_EQ(item.pool().size(), 2) << "a draw with records keeps its pool";
}

TEST(LotteryPainter, TheResultLayoutConstants)
{
    EXPECT_EQ(OvLotteryPainter::columns(960), 3);
    EXPECT_EQ(OvLotteryPainter::columns(100), 1);
    EXPECT_EQ(OvLotteryPainter::blockHeight(0, 960), 0);
    EXPECT_EQ(OvLotteryPainter::blockHeight(10, 960), 682);
    EXPECT_EQ(OvLotteryPainter::blockHeight(3, 960), 146 + 134);
    EXPECT_EQ(OvLotteryPainter::scrollOffset(600, 0, 682), 0);
    EXPECT_EQ(OvLotteryPainter::scrollOffset(600, 1000, 682), 100);
    EXPECT_EQ(OvLotteryPainter::scrollOffset(600, 6820, 682), -600) << "in again from the bottom";
    for (const QSize size : {QSize(20, 300), QSize(300, 40), QSize(8, 8)}) {
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::red);
        OvLotteryPainter::drawResult(picture, {{"一等奖", {"a.png", "b.png"}}}, 0);
        EXPECT_TRUE(allTransparent(picture)) << size.width() << "x" << size.height();
    }
    QImage shown(960, 600, QImage::Format_ARGB32_Premultiplied);
    OvLotteryPainter::drawResult(shown, {{"一等奖", {"a.png", "b.png"}}}, 0);
    EXPECT_FALSE(allTransparent(shown));
    QImage gone(960, 600, QImage::Format_ARGB32_Premultiplied);
    OvLotteryPainter::drawWinner(gone, nullptr, QSize(100, 100));
    EXPECT_TRUE(allTransparent(gone)) << "a winner who is no participant";
}

// The pictures through cores of the real player core.
struct LotteryPicturesTest : CoreReadBackTest
{
    void TearDown() override
    {
        for (ShowingUser *user : {&draw, &current, &current2, &all})
            user->releaseAll();
        item.reset();
        CoreReadBackTest::TearDown();
    }
    void setUpDraw(int persons, int places)
    {
        QStringList files = letters(persons);
        for (const QString &name : files)
            ASSERT_FALSE(makePng(dir.filePath(name), 120, 160).isEmpty());
        item = std::make_unique<OvLotteryMediaItem>(QUuid::createUuid().toString());
        item->applySetting(drawOf(dir.path(), files, {{"一等奖", places, 0}}));
    }
    std::unique_ptr<OvLotteryMediaItem> item;
    ShowingUser draw{0, QSize(960, 600)};
    ShowingUser current{1, QSize(960, 600)};
    ShowingUser current2{1, QSize(960, 600)};
    ShowingUser all{2, QSize(960, 600)};
};

TEST_F(LotteryPicturesTest, EachDisplayModeHasOneCoreSharedByItsUsers)
{
    setUpDraw(3, 3);
    IOrvaneRenderObject *first = current.createCore(item.get(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(current2.createCore(item.get(), 0), first);
    IOrvaneRenderObject *drawn = draw.createCore(item.get(), 0);
    EXPECT_NE(drawn, first);
    EXPECT_EQ(item->coreOfMode(1), first);
    EXPECT_TRUE(item->hasCores());
    current.releaseAll();
    EXPECT_EQ(item->coreOfMode(1), first) << "one user still shows it";
    current2.releaseAll();
    EXPECT_EQ(item->coreOfMode(1), nullptr);
    EXPECT_EQ(item->coreOfMode(0), drawn);
    struct Other : OvCoreMediaUser
    {
    } other;
    EXPECT_EQ(other.createCore(item.get(), 0), nullptr) << "only lottery display users";
}

TEST_F(LotteryPicturesTest, AChannelDrawsAtTheSizeItsFileIsShownAt)
{
    setUpDraw(3, 3);
    current.shown = QSize(1920, 300);
    IOrvaneRenderObject *core = current.createCore(item.get(), 0);
    ASSERT_NE(core, nullptr);
    item->currentImage(core, true);
    EXPECT_EQ(item->channelSize(1), QSize(1920, 300));
    EXPECT_EQ(current.sources.value(0), QSize(1920, 300)) << "its source is the whole picture";
    EXPECT_EQ(item->currentImage(core, true).size(), QSize(1920, 300));
    EXPECT_EQ(item->channelSize(0), QSize(960, 600)) << "the other channels keep theirs";
}

TEST_F(LotteryPicturesTest, APictureHandedOutIsNotDrawnIntoUntilTheNextRequest)
{
    setUpDraw(3, 3);
    IOrvaneRenderObject *core = draw.createCore(item.get(), 0);
    const QImage handed = item->currentImage(core, true);
    const QImage kept = handed.copy();
    item->startOrStop(true, true);
    const QImage next = item->currentImage(core, true);
    EXPECT_NE(next.constBits(), handed.constBits());
    EXPECT_EQ(handed, kept);
    EXPECT_NE(next, kept) << "the roll shows a photo";
    ASSERT_TRUE(waitState(*item, 2));
}

TEST_F(LotteryPicturesTest, TheWinnerStaysShownUntilTheNextStart)
{
    setUpDraw(3, 3);
    IOrvaneRenderObject *core = draw.createCore(item.get(), 0);
    const QImage idle = item->currentImage(core, true);
    drawOnce(*item);
    const QString winner = item->records(true).at(0).person;
    QImage expected(960, 600, QImage::Format_ARGB32);
    const st_LotterySetting setting = item->setting(false);
    OvLotteryPainter::drawWinner(expected, setting.persons.find(winner), QSize(120, 160));
    EXPECT_EQ(item->currentImage(core, true), expected);
    // The frame's line in its colour, the photo in the middle.
    EXPECT_NE(expected, idle);
    InvokerHelper::waitUntil(100, [] { return false; });
    EXPECT_EQ(item->currentImage(core, true), expected);
    ASSERT_TRUE(item->changePrize("一等奖"));
    EXPECT_EQ(item->currentImage(core, true), expected) << "the same prize changes nothing";
}

TEST_F(LotteryPicturesTest, TheCurrentResultScrollsOnceItOutgrowsThePictureAndStopsWhenItFitsAgain)
{
    setUpDraw(12, 12);
    IOrvaneRenderObject *core = current.createCore(item.get(), 0);
    const QVector<QString> pool = item->pool();
    for (int i = 0; i < 9; ++i)
        item->finishOnce(pool.at(i));
    // Where the topmost drawn row lies: text drawn on the core's thread
    // and on this one may differ in its edges, the layout does not.
    const auto topRow = [](const QImage &picture) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) > 128)
                    return y;
        return -1;
    };
    const auto moving = [&] {
        const int before = topRow(item->currentImage(core, true));
        InvokerHelper::waitUntil(150, [] { return false; });
        return topRow(item->currentImage(core, true)) != before;
    };
    EXPECT_FALSE(moving()) << "nine winners, three rows: 548 fits 600";
    item->finishOnce(pool.at(9));
    EXPECT_TRUE(moving()) << "ten winners, four rows: 682 does not";
    item->giveUp(pool.at(9));
    EXPECT_FALSE(moving());
}

TEST_F(LotteryPicturesTest, FrameRequestsOnAnotherThreadWhileTheMainThreadChangesTheDraw)
{
    setUpDraw(40, 40);
    IOrvaneRenderObject *core = all.createCore(item.get(), 0);
    std::atomic<bool> stop{false};
    std::atomic<int> frames{0};
    std::unique_ptr<QThread> requester(QThread::create([&] {
        while (!stop) {
            const QImage picture = item->currentImage(core, true);
            if (picture.size() == QSize(960, 600))
                ++frames;
        }
    }));
    requester->start();
    const QVector<QString> pool = item->pool();
    for (int i = 0; i < 30; ++i) {
        item->finishOnce(pool.at(i));
        if (i % 3 == 0)
            item->giveUp(pool.at(i));
        QCoreApplication::processEvents();
    }
    item->reset();
    InvokerHelper::waitUntil(200, [&] { return frames > 20; });
    stop = true;
    requester->wait();
    EXPECT_GT(frames.load(), 0);
    EXPECT_EQ(item->pool().size(), 40);
}
