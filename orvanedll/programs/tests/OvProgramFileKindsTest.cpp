// The program file kinds: the timer's count through pause, resume, stop and
// program actions; the play list's fixed time and time of day; a picture's
// new size; the lottery's mode switch; the capture options of a Blackmagic
// card; the name label on the border frame of a file's rectangle.
#include "programs/OvPlayListFileItem.h"
#include "programs/OvProgramCountDownFile.h"
#include "programs/OvProgramDeviceFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLotteryItem.h"
#include "programs/OvProgramSingleFile.h"

#include "media/E_MediaType.h"
#include "media/OvCountDownMediaItem.h"
#include "media/OvPlayListMediaItem.h"
#include "media/st_MediaInfoStru.h"
#include "msgbus/OvMsgEngine.h"
#include "interfaces/IOrvaneFrame.h"
#include "FileRect.h"
#include "FrameCore.h"
#include "ProgramTestMedia.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace ProgramTest;

namespace {

// The timer item with stand-in cores instead of memory pictures.
class StandInTimer : public OvCountDownMediaItem
{
public:
    explicit StandInTimer(int kind) : OvCountDownMediaItem(QStringLiteral("{timer}"), kind) {}
    ~StandInTimer() override { releaseAllCores(); }
    IOrvaneRenderObject *createCoreMedia(int) override { return newStandIn(); }
    bool deleteCoreMedia(IOrvaneRenderObject *core) override { return core->Release(), true; }
};

class StandInPlayList : public OvPlayListMediaItem
{
public:
    StandInPlayList() : OvPlayListMediaItem(QStringLiteral("{list}"), QStringLiteral("list")) {}
    ~StandInPlayList() override { releaseAllCores(); }
    IOrvaneRenderObject *createCoreMedia(int) override { return newStandIn(); }
    bool deleteCoreMedia(IOrvaneRenderObject *core) override { return core->Release(), true; }
};

// A program with one layer holding the given file.
struct ProgramWith
{
    explicit ProgramWith(const std::shared_ptr<OvProgramFileItem> &file, const QString &guid)
        : program(guid, QStringLiteral("p"))
    {
        program.addLayer(QStringLiteral("{layer-%1}").arg(guid), QStringLiteral("layer"), 0)->addFile(file);
    }
    OvProgramItem program;
};

// The timer files' wall clock, moved by the test.
class TimerClock
{
public:
    TimerClock() : m_now(QDateTime(QDate(2026, 3, 1), QTime(12, 0))) { OvProgramCountDownFile::setClock([this] { return m_now; }); }
    ~TimerClock() { OvProgramCountDownFile::setClock({}); }
    void advance(int seconds) { m_now = m_now.addSecs(seconds); }
    QDateTime now() const { return m_now; }

private:
    QDateTime m_now;
};

// The value a timer file shows now, as the timer item reads it.
qint64 shown(const OvProgramCountDownFile &file, const TimerClock &clock, bool countDown)
{
    const OvTimerState state = file.countState();
    if (!state.running)
        return state.seconds;
    return countDown ? clock.now().secsTo(state.time) : state.time.secsTo(clock.now());
}

void sendAction(int action, const QString &program)
{
    OvMsgEngine::instance()->sendMessage(OvProgramItem::MsgPlayAction, std::make_pair(action, program), false);
}

} // namespace

TEST(OvProgramCountDownFile, PauseHoldsTheCountAndStopRewindsIt)
{
    TimerClock clock;
    for (const int kind : {1, 0}) {
        const bool down = kind == 1;
        SCOPED_TRACE(down ? "count-down" : "count-up");
        StandInTimer timer(kind);
        OvProgramCountDownFile file(OvProgramCountDownFile::newRecord(QStringLiteral("{f}"), &timer), &timer);
        EXPECT_EQ(file.record().type, down ? MT_CountDown : MT_PositiveTime);
        EXPECT_EQ(file.record().playtime, 60000);
        EXPECT_EQ(file.timerRecord()._timingLength, 60);

        file.setPlayState(OvProgramFileItem::Playing);
        clock.advance(10);
        file.setPlayState(OvProgramFileItem::Paused);
        EXPECT_EQ(shown(file, clock, down), down ? 50 : 10);
        clock.advance(100);   // paused: the count does not move
        EXPECT_EQ(shown(file, clock, down), down ? 50 : 10);
        file.setPlayState(OvProgramFileItem::Playing);
        clock.advance(20);
        EXPECT_EQ(shown(file, clock, down), down ? 30 : 30);

        file.setPlayState(OvProgramSingleFile::StateStopped);
        EXPECT_TRUE(file.countState().stopped);
        clock.advance(5);
        file.setPlayState(OvProgramFileItem::Playing);
        clock.advance(1);
        EXPECT_EQ(shown(file, clock, down), down ? 59 : 1);
    }
}

TEST(OvProgramCountDownFile, FilesSharingACoreFollowTheActionsOfEitherProgram)
{
    TimerClock clock;
    StandInTimer timer(1);
    auto first = std::make_shared<OvProgramCountDownFile>(
        OvProgramCountDownFile::newRecord(QStringLiteral("{a}"), &timer), &timer);
    auto second = std::make_shared<OvProgramCountDownFile>(
        OvProgramCountDownFile::newRecord(QStringLiteral("{b}"), &timer), &timer, first->core());
    auto alone = std::make_shared<OvProgramCountDownFile>(
        OvProgramCountDownFile::newRecord(QStringLiteral("{c}"), &timer), &timer);
    ASSERT_EQ(first->core(), second->core());
    ASSERT_NE(first->core(), alone->core());
    ProgramWith a(first, QStringLiteral("{program-a}"));
    ProgramWith b(second, QStringLiteral("{program-b}"));
    ProgramWith c(alone, QStringLiteral("{program-c}"));

    sendAction(OvProgramCountDownFile::Resume, QStringLiteral("{program-b}"));
    EXPECT_TRUE(first->countState().running);
    EXPECT_TRUE(second->countState().running);
    EXPECT_FALSE(alone->countState().running);

    clock.advance(15);
    sendAction(OvProgramCountDownFile::Pause, QStringLiteral("{program-a}"));
    EXPECT_TRUE(first->countState().paused);
    EXPECT_TRUE(second->countState().paused);
    EXPECT_EQ(second->countState().seconds, 45);

    // An action of a program that shows neither changes nothing.
    sendAction(OvProgramCountDownFile::Stop, QStringLiteral("{program-c}"));
    sendAction(OvProgramCountDownFile::Stop, QStringLiteral("{elsewhere}"));
    EXPECT_TRUE(first->countState().paused);
    EXPECT_TRUE(second->countState().paused);
    EXPECT_TRUE(alone->countState().stopped);
}

TEST(OvProgramCountDownFile, DefaultNamesCountPerKind)
{
    EXPECT_EQ(OvProgramCountDownFile::defaultName(MT_CountDown), QString::fromUtf8("倒计时1"));
    EXPECT_EQ(OvProgramCountDownFile::defaultName(MT_PositiveTime), QString::fromUtf8("正计时1"));
}

TEST(OvPlayListFileItem, PlaysItsFixedTimeAndFollowsTheTimeOfDay)
{
    StandInPlayList list;
    list.setMatchingSystemTime(true);
    list.record()->duration = 90000;
    OvPlayListFileItem::setTimeOfDay([] { return qint64(12 * 3600 * 1000 + 345); });
    st_ProgramFileInfoStru record = OvPlayListFileItem::newRecord(QStringLiteral("{pl}"), &list);
    record.enableTimeCut = true;
    record.starttime = 1000;
    record.endtime = 2000;
    OvPlayListFileItem file(record, &list);
    EXPECT_EQ(file.record().type, MT_PlayList);
    EXPECT_EQ(file.playDuration(), 90000);
    EXPECT_TRUE(file.isLoaded());

    file.onCoreOpened();
    const std::vector<std::string> commands = standIn(file.core())->commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "Seek(43200345,0)");
    OvPlayListFileItem::setTimeOfDay({});
}

TEST(OvPlayListFileItem, ListQueriesOfAnotherMediaAreZero)
{
    StandInMedia media(MT_Video, QStringLiteral("{v}"));
    OvPlayListFileItem file(OvPlayListFileItem::newRecord(QStringLiteral("{pl}"), &media), &media);
    EXPECT_EQ(file.entryIndexAt(5000), 0);
    EXPECT_EQ(file.entryTime(2, 100), 0);
    EXPECT_FALSE(file.followsTimeOfDay());
}

TEST(OvProgramSingleFile, ADoubledPictureDoublesTheClipEdgesAndTakesANewCore)
{
    StandInMedia media(MT_Picture, QStringLiteral("{pic}"));
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(QStringLiteral("{f}"), &media);
    record.width = 400;
    record.height = 300;
    record.clipLeft = 10;
    record.clipRight = 20;
    record.clipUp = 30;
    record.clipDown = 40;
    OvProgramSingleFile file(record, &media);
    IOrvaneRenderObject *before = file.core();
    media.width = 800;
    media.height = 600;
    file.onMediaResolutionChanged();
    EXPECT_EQ(file.record().width, 800);
    EXPECT_EQ(file.record().height, 600);
    EXPECT_FLOAT_EQ(file.record().clipLeft, 20);
    EXPECT_FLOAT_EQ(file.record().clipRight, 40);
    EXPECT_FLOAT_EQ(file.record().clipUp, 60);
    EXPECT_FLOAT_EQ(file.record().clipDown, 80);
    EXPECT_NE(file.core(), before);
    EXPECT_EQ(file.coreObj(), dynamic_cast<IOrvaneMedia *>(file.core()));
    EXPECT_EQ(media.made, 2);
    EXPECT_EQ(media.deleted, 1);   // the old core went back

    // A media that does not know its size leaves the file alone.
    media.width = -1;
    file.onMediaResolutionChanged();
    EXPECT_EQ(file.record().width, 800);
    EXPECT_EQ(media.made, 2);
}

TEST(OvProgramSingleFile, ARewindGoesBackToTheStartBeforePlaying)
{
    StandInMedia media(MT_Video, QStringLiteral("{v}"));
    OvProgramSingleFile file(OvProgramSingleFile::newRecord(QStringLiteral("{f}"), &media), &media);
    OvProgramSingleFile::setNextFrameClock([] { return qint64(777); });
    file.setPlayState(OvProgramSingleFile::StateRewind);
    file.setPlayState(OvProgramFileItem::Paused);   // pause keeps it pending
    EXPECT_TRUE(file.rewindPending());
    file.playCore(900);
    EXPECT_FALSE(file.rewindPending());
    const std::vector<std::string> commands = standIn(file.core())->commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[commands.size() - 2], "Seek(0,777)");
    EXPECT_EQ(commands.back(), "Play(900)");

    file.setPlayState(OvProgramSingleFile::StateRewind);
    file.setPlayState(OvProgramSingleFile::StateSeeked);   // any other state drops it
    EXPECT_FALSE(file.rewindPending());
    OvProgramSingleFile::setNextFrameClock({});
}

TEST(OvProgramSingleFile, NewRecordsTakeTheMediaAndTheAspectRule)
{
    StandInMedia video(MT_Video, QStringLiteral("{v}"));
    video.record()->duration = 12345;
    StandInMedia table(MT_Table, QStringLiteral("{t}"));
    const st_ProgramFileInfoStru fromVideo = OvProgramSingleFile::newRecord(QStringLiteral("{a}"), &video);
    EXPECT_EQ(fromVideo.playtime, 12345);
    EXPECT_EQ(fromVideo.resourceid, QStringLiteral("{v}"));
    EXPECT_FALSE(fromVideo.keepAspect);
    EXPECT_TRUE(OvProgramSingleFile::newRecord(QStringLiteral("{b}"), &table).keepAspect);
}

TEST(OvProgramLotteryItem, ANewModeTakesANewCoreTheSameModeKeepsIt)
{
    StandInMedia media(MT_Lottery, QStringLiteral("{l}"));
    OvProgramLotteryItem file(OvProgramSingleFile::newRecord(QStringLiteral("{f}"), &media), &media);
    IOrvaneRenderObject *before = file.core();
    file.setLotteryDisplayMode(0);
    EXPECT_EQ(file.core(), before);
    file.setLotteryDisplayMode(2);
    EXPECT_EQ(file.lotteryDisplayMode(), 2);
    EXPECT_NE(file.core(), before);
    // The file was paused, so the new core is paused too.
    EXPECT_EQ(standIn(file.core())->commands().back(), "Pause(0)");
}

TEST(OvProgramDeviceFileItem, CaptureOptionsOfACardOnItsDefaults)
{
    const QString d = QString::fromUtf8("默认");
    const QStringList card = {QStringLiteral("BlackMagic"), QStringLiteral("DeckLink Mini")};
    const auto probe = [](qint32 mode, quint32 format) {
        return [mode, format](const QString &name, OvProgramDeviceFileItem::CardFacts &facts) {
            if (name != QStringLiteral("DeckLink Mini"))
                return false;
            facts.modeCode = mode;
            facts.pixelFormat = format;
            return true;
        };
    };
    const qint32 hi50 = 'H' | ('i' << 8) | ('5' << 16) | ('0' << 24);
    struct Case
    {
        QStringList devices;
        QString setting;
        OvProgramDeviceFileItem::CardProbe probe;
        QString options;
    };
    const Case cases[] = {
        {card, "1," + d + "," + d + "," + d, probe(hi50, OvProgramDeviceFileItem::kUyvyFormat),
         "format_code=Hi50&video_input=1&raw_format=uyvy422"},
        {card, "2," + d + "," + d + "," + d, probe(-1, 7), "format_code=unKnown&video_input=2&raw_format=bgra"},
        // Not a Blackmagic card, three parts, a part not on its default.
        {{QStringLiteral("USB"), QStringLiteral("cam")}, "1," + d + "," + d + "," + d, probe(hi50, 1), ""},
        {card, "1," + d + "," + d, probe(hi50, 1), ""},
        {card, "1," + d + ",1080p," + d, probe(hi50, 1), ""},
        // A card not found has no mode to give.
        {card, "1," + d + "," + d + "," + d, {}, ""},
        // The input part may not add options of its own.
        {card, "1&raw_format=x," + d + "," + d + "," + d, probe(hi50, 1), ""},
        {card, "1," + d + "," + d + "," + d, probe('=' | ('&' << 8), 1), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        EXPECT_EQ(OvProgramDeviceFileItem::captureOptionText(c.devices, c.setting, c.probe), c.options);
    }
}

// The border frame is the file's rectangle's sub-frame; its frame object
// is the recording one of the loader installed here.
struct ProgramFileNameLabel : ::testing::Test
{
    void SetUp() override { OvVideoPlayerLoader::install(&loader); }
    void TearDown() override { OvVideoPlayerLoader::install(nullptr); }
    RecordingCoreFrame &core() { return loader.recorder.made; }

    FrameLoader loader;
    FrameTarget window;
};

TEST_F(ProgramFileNameLabel, TheBorderFrameShowsTheNameOnlyInPreviewModeOne)
{
    StandInMedia media(MT_Video, QStringLiteral("{named}"));
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(QStringLiteral("{f}"), &media);
    record.name = QStringLiteral("clip");
    OvProgramSingleFile file(record, &media);
    EXPECT_EQ(giveBorder(&file, &window), nullptr) << "no rectangle yet";

    standIn(file.core())->previewMode = 1;
    giveRect(&file);
    OvRenderRectFrame *frame = giveBorder(&file, &window);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(file.borderFrame(), frame);
    EXPECT_EQ(core().refs, 1) << "the frame holds the core's frame";
    EXPECT_EQ(frame->frameText(OvProgramFileItem::NameLabelId), QStringLiteral("clip"))
        << "a new border frame gets the label at once";
    EXPECT_EQ(core().calls, QStringList({"add clip 16 ffffffff ffffff 1 3 3"}));

    // A rename moves the label to the new text; out of preview mode 1 it hides.
    core().calls.clear();
    standIn(file.core())->previewMode = 0;
    file.setName(QStringLiteral("take 2"));
    EXPECT_EQ(frame->frameText(OvProgramFileItem::NameLabelId), QStringLiteral("take 2"));
    EXPECT_EQ(core().calls.mid(0, 3), QStringList({"visible clip 0", "text clip take 2", "size take 2 16"}));

    // A rectangle made again starts without a frame; the old frame went
    // with the old rectangle and let the core's frame go.
    giveRect(&file);
    EXPECT_EQ(file.borderFrame(), nullptr);
    EXPECT_EQ(core().refs, 0);
    file.removeRect();
    EXPECT_FALSE(file.hasRect());
}

TEST_F(ProgramFileNameLabel, APlayListShowsEightCharactersInTheTopLeftCorner)
{
    StandInPlayList list;
    st_ProgramFileInfoStru record = OvPlayListFileItem::newRecord(QStringLiteral("{pl}"), &list);
    record.name = QStringLiteral("Evening show list");
    OvPlayListFileItem file(record, &list);
    standIn(file.core())->previewMode = 1;
    giveRect(&file);
    OvRenderRectFrame *frame = giveBorder(&file, &window);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->frameText(OvProgramFileItem::NameLabelId), QStringLiteral("Evening "));
    EXPECT_EQ(core().calls, QStringList({"add Evening  16 ffffffff ffffff 1 1 4"}));
    file.removeRect();
}

TEST_F(ProgramFileNameLabel, AFileWithoutACoreGetsNoLabel)
{
    st_ProgramFileInfoStru record;
    record.guid = QStringLiteral("{bare}");
    record.name = QStringLiteral("bare");
    OvProgramFileItem file(record);
    giveRect(&file);
    OvRenderRectFrame *frame = giveBorder(&file, &window);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->frameText(OvProgramFileItem::NameLabelId).isEmpty());
    EXPECT_TRUE(core().calls.isEmpty());
    file.removeRect();
}
