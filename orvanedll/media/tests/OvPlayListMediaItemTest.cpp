// The play list item: entry durations and defaults, time look-ups, media
// replaced, the play-list core filled with files, play settings and switch
// effects, sizes, source states and the saved form.
#include "MediaTestSupport.h"
#include "support/RecordingPlayer.h"

#include "media/OvMediaCommands.h"
#include "media/OvMediaManager.h"
#include "media/OvMediaMessages.h"
#include "media/OvPlayListMediaItem.h"
#include "media/OvProgramFileItemBase.h"
#include "support/OvBusRecorder.h"

#include "invoker/InvokerHelper.h"

#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

using Entry = OvPlayListMediaItem::Entry;

std::unique_ptr<PlainItem> mediaItem(const QString &id, qint64 durationMs, QSize size = QSize(1280, 720))
{
    auto item = std::make_unique<PlainItem>(MT_Video, id, id);
    item->record()->duration = durationMs;
    item->record()->path = QStringLiteral("/media/%1.mp4").arg(id.mid(1, id.size() - 2));
    item->record()->width = size.width();
    item->record()->height = size.height();
    return item;
}

Entry counted(const QString &id, int times, int enter = 0, int leave = 0, int enterMs = 500, int leaveMs = 500)
{
    Entry entry;
    entry.resourceid = id;
    entry.playTimeType = 0;
    entry.times = times;
    entry.enterEffect = enter;
    entry.leaveEffect = leave;
    entry.enterDuration = enterMs;
    entry.leaveDuration = leaveMs;
    return entry;
}

Entry timed(const QString &id, qint64 ms)
{
    Entry entry = counted(id, 1);
    entry.playTimeType = 3;
    entry.llPlayDuration = ms;
    return entry;
}

struct PlayListTest : ::testing::Test
{
    void SetUp() override { InvokerHelper::initOnLoad(); }
    // A test may install the loader: its cores go with the test's items, the loader after them.
    void TearDown() override { OvVideoPlayerLoader::install(nullptr); }
    RecordingPlayerLoader loader;
};

} // namespace

TEST_F(PlayListTest, EntriesLastTheirPassesOrTheirTimeAndMissingItemsAreDropped)
{
    auto ten = mediaItem(QStringLiteral("{ten}"), 10000);
    std::unique_ptr<OvPlayListMediaItem> list(OvPlayListMediaItem::create(
        nullptr, QStringLiteral("{pl-dur}"), QStringLiteral("list"),
        {timed(QStringLiteral("{ten}"), 2500), counted(QStringLiteral("{ten}"), 3), counted(QStringLiteral("{gone}"), 1)}));
    EXPECT_EQ(OvPlayListMediaItem::entryDuration(list->entries().at(0)), 2500);
    EXPECT_EQ(OvPlayListMediaItem::entryDuration(list->entries().at(1)), 30000);
    EXPECT_EQ(list->entries().size(), 2);
    EXPECT_EQ(list->record()->duration, 32500);
    EXPECT_EQ(list->typeId(), QStringLiteral("ovmedia/playlist"));
    EXPECT_EQ(list->typeColor(), QColor(233, 11, 242, 255));
    EXPECT_TRUE(list->hasLiveEntry());
    EXPECT_TRUE(list->holdsEntry(QStringLiteral("{ten}")));

    // An item that becomes ready later lengthens the list then.
    ten->record()->duration = 20000;
    ten->setInitState(IS_Ready);
    EXPECT_EQ(list->record()->duration, 62500);
}

TEST_F(PlayListTest, AnEntryWithoutKeysPlaysSixSecondsWithoutEffects)
{
    Entry entry;
    entry.unpack(OvDataPack());
    EXPECT_EQ(entry.resourceid, QString());
    EXPECT_EQ(entry.playTimeType, 1);
    EXPECT_EQ(entry.times, 1);
    EXPECT_EQ(entry.llPlayDuration, 6000);
    EXPECT_EQ(entry.enterEffect, 0);
    EXPECT_EQ(entry.leaveEffect, 0);
    EXPECT_EQ(entry.enterDuration, 500);
    EXPECT_EQ(entry.leaveDuration, 500);
    const Entry made;
    EXPECT_EQ(made.enterEffect, 1);
    EXPECT_EQ(made.playTimeType, 0);
}

TEST_F(PlayListTest, TimeLookUpsFindTheEntryAndItsStart)
{
    OvPlayListMediaItem empty(QStringLiteral("{pl-empty}"), QStringLiteral("empty"));
    EXPECT_EQ(empty.entryIndexAt(0), -1);
    auto four = mediaItem(QStringLiteral("{four}"), 4000);
    std::unique_ptr<OvPlayListMediaItem> list(OvPlayListMediaItem::create(
        nullptr, QStringLiteral("{pl-time}"), QStringLiteral("list"),
        {counted(QStringLiteral("{four}"), 1), timed(QStringLiteral("{four}"), 1000), counted(QStringLiteral("{four}"), 2)}));
    EXPECT_EQ(list->entryIndexAt(0), 0);
    EXPECT_EQ(list->entryIndexAt(4000), 0);
    EXPECT_EQ(list->entryIndexAt(4001), 1);
    EXPECT_EQ(list->entryIndexAt(5001), 2);
    EXPECT_EQ(list->entryIndexAt(99999), 2);
    EXPECT_EQ(list->entryStartTime(0, 7), 7);
    EXPECT_EQ(list->entryStartTime(2, 0), 5000);
    EXPECT_EQ(list->entryStartTime(10, 0), 13000);
}

TEST_F(PlayListTest, ReplacingAnItemShortensEveryCountedEntryAndTellsTheCores)
{
    OvVideoPlayerLoader::install(&loader);
    auto longer = mediaItem(QStringLiteral("{ten-a}"), 10000);
    auto shorter = mediaItem(QStringLiteral("{six-b}"), 6000);
    std::unique_ptr<OvPlayListMediaItem> list(OvPlayListMediaItem::create(
        nullptr, QStringLiteral("{pl-replace}"), QStringLiteral("list"),
        {counted(QStringLiteral("{ten-a}"), 2), counted(QStringLiteral("{ten-a}"), 3)}));
    EXPECT_EQ(list->record()->duration, 50000);
    RecordingUser program;
    ASSERT_NE(program.createCore(list.get(), 0), nullptr);
    list->replaceMedia(longer.get(), shorter.get());
    EXPECT_EQ(list->record()->duration, 30000);
    EXPECT_FALSE(list->holdsEntry(QStringLiteral("{ten-a}")));
    EXPECT_EQ(loader.recorder.lists[0]->calls.last(), QStringLiteral("Replace(/media/six-b.mp4,/media/ten-a.mp4)"));
    program.releaseAll();
    OvVideoPlayerLoader::install(nullptr);
}

TEST_F(PlayListTest, TheCoreGetsTheLiveEntriesWithTheirPlaySettingsAndEffectsAtTheirPlaces)
{
    OvVideoPlayerLoader::install(&loader);
    auto a = mediaItem(QStringLiteral("{pa}"), 5000);
    auto gone = mediaItem(QStringLiteral("{pgone}"), 5000);
    auto b = mediaItem(QStringLiteral("{pb}"), 8000);
    std::unique_ptr<OvPlayListMediaItem> list(OvPlayListMediaItem::create(
        nullptr, QStringLiteral("{pl-core}"), QStringLiteral("list"),
        {counted(QStringLiteral("{pa}"), 2, 10, 11, 300, 400), counted(QStringLiteral("{pgone}"), 1, 2, 2),
         timed(QStringLiteral("{pb}"), 2500)}));
    list->applyParam([&] {
        st_PlayListParam param;
        param.name = QStringLiteral("list");
        param.entries = list->entries();
        param.entries[2].enterEffect = 5;
        param.entries[2].enterDuration = 0; // no entering effect, whatever its code
        param.entries[2].leaveEffect = 2;
        return param;
    }());
    // The library removes the item: its followers let go, its entry stays
    // but is left out of the core.
    list->detach(gone.get());
    gone.reset();

    RecordingUser program;
    ASSERT_NE(program.createCore(list.get(), 4), nullptr);
    ASSERT_EQ(loader.recorder.lists.size(), 1);
    RecordingPlaylist &core = *loader.recorder.lists[0];
    EXPECT_EQ(core.paths, (QStringList{"/media/pa.mp4", "/media/pb.mp4"}));
    EXPECT_EQ(core.keys, (QList<int>{0, 1}));
    EXPECT_EQ(core.previewMode, 4);
    ASSERT_EQ(core.properties.size(), 2u);
    EXPECT_EQ(core.properties[0].playMode, 2);
    EXPECT_EQ(core.properties[0].playCount, 2);
    EXPECT_EQ(core.properties[0].playtime, 5000);
    EXPECT_EQ(core.properties[1].playMode, 1);
    EXPECT_EQ(core.properties[1].playtime, 2500);
    EXPECT_EQ(core.calls, (QStringList{"Effect(0,Linear,1,300)", "SetParam(lineWay,2,2)", "Effect(0,Linear,0,400)",
                                       "SetParam(lineWay,2,1)", "Fade(1,0,500)"}));
    program.releaseAll();
    EXPECT_EQ(core.calls.last(), QStringLiteral("Close"));
    OvVideoPlayerLoader::install(nullptr);
}

TEST_F(PlayListTest, SizeComesFromTheFirstItemWithOneAndMissingSourcesMarkTheList)
{
    auto blank = mediaItem(QStringLiteral("{blank}"), 1000, QSize(0, 0));
    auto sized = mediaItem(QStringLiteral("{sized}"), 1000, QSize(640, 360));
    std::unique_ptr<OvPlayListMediaItem> list(OvPlayListMediaItem::create(
        nullptr, QStringLiteral("{pl-size}"), QStringLiteral("list"),
        {counted(QStringLiteral("{blank}"), 1), counted(QStringLiteral("{sized}"), 1)}));
    EXPECT_EQ(QSize(list->record()->width, list->record()->height), QSize(640, 360));
    EXPECT_EQ(list->sourceState(), int(SS_Present));
    sized->setSourceState(SS_Missing);
    EXPECT_EQ(list->sourceState(), int(SS_Missing));
    sized->setSourceState(SS_Present);
    blank->setInitState(IS_Failed);
    EXPECT_EQ(list->sourceState(), int(SS_Missing));
}

TEST_F(PlayListTest, TheSavedFormRoundTripsThroughTheRecord)
{
    auto a = mediaItem(QStringLiteral("{sa}"), 3000);
    std::unique_ptr<OvPlayListMediaItem> list(OvPlayListMediaItem::create(
        nullptr, QStringLiteral("{pl-save}"), QStringLiteral("show"),
        {counted(QStringLiteral("{sa}"), 2, 3, 4), timed(QStringLiteral("{sa}"), 1500), counted(QStringLiteral("{gone-s}"), 1)}));
    list->setMatchingSystemTime(true);
    OvDataPack pack;
    list->toPack(pack);
    EXPECT_EQ(pack.name(), QStringLiteral("playlist"));
    EXPECT_EQ(pack.value(QStringLiteral("playtime")).toLongLong(), 7500);
    ASSERT_EQ(pack.childCount(), 2);
    EXPECT_EQ(pack.childAt(0).value(QStringLiteral("path")).toString(), QStringLiteral("/media/sa.mp4"));

    st_PlayListParam read;
    read.unpack(throughXml(pack));
    EXPECT_TRUE(read.matchingSystemTime);
    ASSERT_EQ(read.entries.size(), 2);
    EXPECT_EQ(read.entries[0].enterEffect, 3);
    EXPECT_EQ(read.entries[1].llPlayDuration, 1500);

    // An unchanged pack changes nothing; a changed one replaces the list.
    list->updateFromPack(pack);
    EXPECT_EQ(list->entries().size(), 2);
    pack.setValue(QStringLiteral("name"), QStringLiteral("renamed"));
    pack.childAt(1).setValue(QStringLiteral("llPlayDuration"), 500);
    list->updateFromPack(pack);
    EXPECT_EQ(list->name(), QStringLiteral("renamed"));
    EXPECT_EQ(list->record()->duration, 6500);
}

TEST_F(PlayListTest, ACountedEntryWhoseItemKnowsNoDurationYetLeavesItToTheFile)
{
    OvVideoPlayerLoader::install(&loader);
    auto opening = mediaItem(QStringLiteral("{opening}"), 0);
    std::unique_ptr<OvPlayListMediaItem> list(OvPlayListMediaItem::create(
        nullptr, QStringLiteral("{pl-opening}"), QStringLiteral("list"),
        {counted(QStringLiteral("{opening}"), 2), timed(QStringLiteral("{opening}"), 2500)}));
    RecordingUser program;
    ASSERT_NE(program.createCore(list.get(), 0), nullptr);
    const RecordingPlaylist &core = *loader.recorder.lists[0];
    ASSERT_EQ(core.properties.size(), 2u);
    EXPECT_EQ(core.properties[0].playMode, 2);
    EXPECT_EQ(core.properties[0].playCount, 2);
    EXPECT_EQ(core.properties[0].playtime, -1);
    // A timed entry plays the time it was given, whatever the item.
    EXPECT_EQ(core.properties[1].playMode, 1);
    EXPECT_EQ(core.properties[1].playtime, 2500);
    program.releaseAll();
    OvVideoPlayerLoader::install(nullptr);
}

TEST(PlayListEffects, EachCodeSetsItsEffectOnTheCore)
{
    struct Case
    {
        int code;
        QStringList calls;
    };
    const Case cases[] = {
        {0, {}},
        {1, {"Random(2,1,700)"}},
        {2, {"Fade(2,1,700)"}},
        {3, {"Effect(2,Wheel,1,700)"}},
        {4, {"Effect(2,Cross,1,700)"}},
        {5, {"Effect(2,Blinds,1,700)", "SetParam(effectType,2,1)"}},
        {6, {"Effect(2,Blinds,1,700)", "SetParam(effectType,2,2)"}},
        {7, {"Effect(2,Circular,1,700)"}},
        {8, {"Effect(2,Close,1,700)", "SetParam(effectType,2,1)"}},
        {9, {"Effect(2,Close,1,700)", "SetParam(effectType,2,2)"}},
        {10, {"Effect(2,Linear,1,700)", "SetParam(lineWay,2,2)"}},
        {11, {"Effect(2,Linear,1,700)", "SetParam(lineWay,2,1)"}},
        {12, {"Effect(2,Linear,1,700)", "SetParam(lineWay,2,3)"}},
        {13, {"Effect(2,Linear,1,700)", "SetParam(lineWay,2,4)"}},
        {14, {"Effect(2,Chessboard,1,700)"}},
        {15, {"Effect(2,Sector,1,700)"}},
        {16, {}},
        {-1, {}},
    };
    for (const Case &c : cases) {
        auto *list = new RecordingPlaylist();
        OvPlayListMediaItem::applySwitchEffect(list, 2, c.code, true, 700);
        EXPECT_EQ(list->calls, c.calls) << "code " << c.code;
        // No duration, no effect, whatever the code.
        list->calls.clear();
        OvPlayListMediaItem::applySwitchEffect(list, 2, c.code, false, 0);
        EXPECT_TRUE(list->calls.isEmpty()) << "code " << c.code;
        list->Release();
    }
}

namespace {

// Records what a play list asks of the media library and the commands.
struct LibraryRecorder : OvMediaManager
{
    void refreshPrePlanEntries(OvMediaItemBase *prePlan, OvMediaItemBase *media) override
    {
        refreshed.append(qMakePair(prePlan, media));
    }
    QList<QPair<OvMediaItemBase *, OvMediaItemBase *>> refreshed;
};

struct CommandRecorder : OvMediaCommands
{
    bool playListSetting(const QString &guid, const st_PlayListParam &param, int flags) override
    {
        settings.append(QStringLiteral("%1 %2 entries flags %3").arg(guid).arg(param.entries.size()).arg(flags));
        return OvMediaCommands::playListSetting(guid, param, flags);
    }
    QStringList settings;
};

struct PlayListLibraryTest : PlayListTest
{
    void SetUp() override
    {
        PlayListTest::SetUp();
        OvMediaManager::install(&library);
        OvMediaCommands::install(&commands);
    }
    void TearDown() override
    {
        keptCommands.restore();
        OvMediaManager::install(nullptr);
    }
    KeptSeam<OvMediaCommands> keptCommands;
    LibraryRecorder library;
    CommandRecorder commands;
};

} // namespace

TEST_F(PlayListLibraryTest, NewSettingsRefreshThePrePlansShowingTheListAndAChangedPackRunsTheSettingsLocally)
{
    auto a = mediaItem(QStringLiteral("{lib-a}"), 4000);
    auto b = mediaItem(QStringLiteral("{lib-b}"), 6000);
    std::unique_ptr<OvPlayListMediaItem> list(OvPlayListMediaItem::create(
        nullptr, QStringLiteral("{lib-list}"), QStringLiteral("list"), {counted(QStringLiteral("{lib-a}"), 1)}));
    PlainItem prePlan(MT_PrePlan, QStringLiteral("{lib-preplan}"));
    PlainItem program(MT_Program, QStringLiteral("{lib-program}"));
    prePlan.attach(list.get());
    program.attach(list.get());

    st_PlayListParam param;
    param.name = QStringLiteral("list");
    param.entries = {counted(QStringLiteral("{lib-a}"), 1), counted(QStringLiteral("{lib-b}"), 2)};
    list->applyParam(param);
    EXPECT_EQ(list->record()->duration, 16000);
    // Only the pre-plan among the list's followers is refreshed, after the
    // list took its new duration.
    ASSERT_EQ(library.refreshed.size(), 1);
    EXPECT_EQ(library.refreshed[0].first, &prePlan);
    EXPECT_EQ(library.refreshed[0].second, list.get());

    // Its own pack changes nothing; another one runs the settings command
    // here only (sync flags 0).
    OvDataPack own;
    list->toPack(own);
    list->updateFromPack(own);
    EXPECT_TRUE(commands.settings.isEmpty());
    param.entries.removeLast();
    OvDataPack changed;
    param.pack(changed);
    list->updateFromPack(changed);
    EXPECT_EQ(commands.settings, QStringList{"{lib-list} 1 entries flags 0"});
    EXPECT_EQ(list->entries().size(), 1);
    EXPECT_EQ(list->record()->duration, 4000);
    prePlan.releaseAll();
    program.releaseAll();
}

namespace {

// A program's file item that shows a core of the play list.
struct ProgramFile : OvProgramFileItemBase
{
    void setName(const QString &) override {}
    bool isSized() const override { return true; }
    void setSized(bool) override {}
    void setMediaSize(int, int) override {}
};

} // namespace

TEST_F(PlayListTest, TheProgramFilesOfAListHearWhenItsEntriesPlayAnotherItem)
{
    RecordingPlayerLoader loader;
    OvVideoPlayerLoader::install(&loader);
    auto before = mediaItem(QStringLiteral("{hear-a}"), 4000);
    auto after = mediaItem(QStringLiteral("{hear-b}"), 3000);
    std::unique_ptr<OvPlayListMediaItem> list(OvPlayListMediaItem::create(
        nullptr, QStringLiteral("{pl-hear}"), QStringLiteral("list"), {counted(QStringLiteral("{hear-a}"), 1)}));
    ProgramFile shown;
    RecordingUser other;
    ASSERT_NE(shown.createCore(list.get(), 0), nullptr);
    ASSERT_NE(other.createCore(list.get(), 0), nullptr);
    OvBusRecorder bus{OvMediaMessage::PlayListMediaReplaced};
    list->replaceMedia(before.get(), after.get());
    // Only the program's file item is named, not the other user.
    InvokerHelper::waitUntil(5000, [&] { return !bus.ids.isEmpty(); });
    EXPECT_EQ(bus.pointers, QList<void *>{static_cast<void *>(static_cast<OvProgramFileItemBase *>(&shown))});
    shown.releaseAll();
    other.releaseAll();
    OvVideoPlayerLoader::install(nullptr);
}
