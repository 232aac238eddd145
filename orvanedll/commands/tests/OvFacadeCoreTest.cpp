// The facade on the real player core: pausing and playing the real stage
// holds and then advances the frame numbers the core reads back, and a
// folder tree of clips is imported in natural order, each clip showing its
// first frame on a core canvas.
#include "CoreProgramFixture.h"
#include "PrePlansOfTheStage.h"
#include "RenderPacedByWindow.h"

#include "../../media/tests/MediaFixtures.h"
#include "programs/tests/CoreStage.h"

#include "commands/OvUserCallerImpl.h"
#include "commands/PreplanAddPreplanEx.h"

#include "library/OvKvPictures.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandAction.h"
#include "command/OvCommandManager.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"
#include "support/OvCoreCanvas.h"
#include "support/OvKeptProjectImages.h"
#include "support/OvListedStages.h"
#include "support/OvMediaGenerators.h"
#include "support/OvPlayerCoreLibrary.h"
#include "support/OvWaitUntil.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace CommandsTest;

TEST_F(CoreFixture, PausingAndPlayingTheRealStageHoldsThenAdvancesTheFrames)
{
    const QString clip = dir.filePath(QStringLiteral("numbered.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, 250, kClipWidth, kClipHeight, 25, kBits));
    OvFileMediaItem media(MT_Video, createGuid(), clip);
    ASSERT_TRUE(media.initialize());
    OvUserCallerImpl facade;
    {
        CoreRealStage stage(player, kClipWidth, kClipHeight);
        ASSERT_TRUE(stage.isMade());
        OvProgramItem program(createGuid(), QStringLiteral("Numbers"));
        ASSERT_TRUE(program.createProgCoreObj(player));
        program.open(&stage, true);
        ASSERT_NE(placeOn(program, &media, OvPointRectGeometry::rectAt(0, 0, kClipWidth, kClipHeight), 0), nullptr);
        ASSERT_EQ(stage.programsInStage(), QList<OvProgramItem *>{&program});

        const QString shot = dir.filePath(QStringLiteral("stage.png"));
        auto number = [&] { return frameNumber(stage.readBack(shot)); };
        facade.playStages(true);
        int first = -1;
        ASSERT_FALSE(InvokerHelper::waitUntil(45000, [&] { return (first = number()) > 2; }))
            << "the stage shows no numbered frame";

        facade.pauseStages(true);
        // Paused: once it settles, the number stays put.
        int held = -1;
        ASSERT_FALSE(InvokerHelper::waitUntil(20000, [&] {
            const int a = number();
            QThread::msleep(120);
            held = number();
            return a >= 0 && a == held;
        }));
        for (int look = 0; look < 5; ++look) {
            QThread::msleep(150);
            EXPECT_EQ(number(), held) << "paused, yet the frame moved";
        }
        EXPECT_LT(held, 240);

        facade.playStages(true);
        int later = -1;
        EXPECT_FALSE(InvokerHelper::waitUntil(30000, [&] { return (later = number()) > held + 3; }))
            << "played again, the frame stayed at " << held << " (now " << later << ")";
        program.close();
    }
}

namespace {

// The content commands the import runs, as the media library makes them
// (registered only where this build has no family for them).
struct LibraryStandIns
{
    explicit LibraryStandIns(OvMediaLibraryManager &library)
    {
        add(201, [&library](const OvDataPack &pack) -> std::any {
            auto *parent = OvSafeObject::castGet<OvMediaGroup>(pack.valueText(QStringLiteral("_key3")));
            return library.createGroup(pack.valueText(QStringLiteral("_key0")), pack.valueText(QStringLiteral("_key1")),
                                       pack.value(QStringLiteral("_key2")).toInt(), parent, -1, false, true);
        });
        add(217, [&library](const OvDataPack &pack) -> std::any {
            auto *group = OvSafeObject::castGet<OvMediaGroup>(pack.valueText(QStringLiteral("_key0")));
            const QStringList paths = pack.value(QStringLiteral("_key1")).toStringList();
            QList<OvMediaItemBase *> added;
            for (const QString &path : paths)
                added << library.addMediaFile(group, QFileInfo(path).completeBaseName(), MT_Video, path,
                                              QFileInfo(path).size());
            return added;
        });
    }
    ~LibraryStandIns()
    {
        for (int id : registered)
            OvCMD::unregisterCommandBuilder(id);
    }

    struct Command : OvCMD::OvCommandAction
    {
        Command(int type, const OvDataPack &pack, std::function<std::any(const OvDataPack &)> run)
            : OvCommandAction(pack), m_type(type), m_run(std::move(run))
        {
        }
        void redo() override { m_result = m_run(args()); }
        int type() const override { return m_type; }
        std::any getResult() const override { return m_result; }
        int m_type;
        std::function<std::any(const OvDataPack &)> m_run;
        std::any m_result;
    };
    void add(int id, std::function<std::any(const OvDataPack &)> run)
    {
        if (OvCMD::commandBuilderMap().count(id))
            return;
        OvCMD::registerCommandBuilder(id, [id, run](const OvDataPack &pack) -> OvCMD::CommandPtr {
            return std::make_shared<Command>(id, pack, run);
        });
        registered << id;
    }
    QList<int> registered;
};

// Keeps the media item lists of message 1612: each add-file command tells
// what it added, and the import ends with one message that lists them all
// again, in order.
struct ImportedList : QObject
{
    // The end message of the import run that began with `mark` lists;
    // checks that it repeats what the run's commands told.
    QList<OvMediaItemBase *> endOfRun(int mark) const
    {
        if (lists.size() <= mark)
            return {};
        QList<OvMediaItemBase *> told;
        for (int i = mark; i < lists.size() - 1; ++i)
            told += lists[i];
        EXPECT_EQ(told, lists.last()) << "the end message lists what the commands told";
        return lists.last();
    }

    // Whether the import run that began with `mark` lists has ended: an
    // import asked through the invoker runs over several turns, and its end
    // message repeats what its commands told.
    bool ended(int mark) const
    {
        QList<OvMediaItemBase *> told;
        for (int i = mark; i < lists.size() - 1; ++i)
            told += lists[i];
        return lists.size() > mark + 1 && !told.isEmpty() && told == lists.last();
    }

    ImportedList() { OvMsgEngine::instance()->subscribe(this, OvUserCallerImpl::MsgImported); }
    ~ImportedList() override { OvMsgEngine::instance()->removeReceiver(this); }
    void customEvent(QEvent *event) override
    {
        const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (const auto *items = any ? any->valueAs<QList<OvMediaItemBase *>>() : nullptr)
            lists.append(*items);
    }
    QList<QList<OvMediaItemBase *>> lists;
};

// A media library with a group to import into, the content commands the
// import runs, the end message's lists and the facade.
struct ImportInto
{
    ImportInto() : standIns(library)
    {
        target = new OvMediaGroup(createGuid(), QStringLiteral("素材"), 1);
        library.root()->addChild(target, -1, false);
    }
    OvMediaLibraryManager library;
    LibraryStandIns standIns;
    OvMediaGroup *target = nullptr;
    ImportedList imported;
    OvUserCallerImpl facade;
};

QRgb colourOf(int index)
{
    // No cell is black, the canvas's own colour.
    return qRgb(30 + (index % 4) * 70, 30 + ((index / 4) % 4) * 70, 30 + ((index / 16) % 4) * 70);
}

} // namespace

TEST_F(CoreFixture, AnImportedTreeOfSixtyClipsComesInNaturalOrderAndEachShowsItsFirstFrame)
{
    // Three folders in natural order part1, Part2, part10; in each a folder
    // "deep" of 5 clips, then 15 clips of its own, named clip1..clip15 with
    // every second one capitalised. Index i is the i-th clip the import
    // should add, and its colour.
    const QString root = dir.filePath(QStringLiteral("show"));
    QStringList expected;
    QVector<MediaTest::MediaJob> clips;
    auto addClip = [&](const QString &folder, int number) {
        QDir().mkpath(folder);
        const QString name = (number % 2 ? QStringLiteral("clip%1.mp4") : QStringLiteral("Clip%1.mp4")).arg(number);
        const QRgb colour = colourOf(int(clips.size()));
        clips.append({QDir(folder).filePath(name),
                      {"-f", "lavfi", "-i",
                       QStringLiteral("color=c=0x%1:s=32x32:r=25:d=1").arg(colour & 0xffffff, 6, 16, QLatin1Char('0'))},
                      {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"}});
        expected << QDir(folder).filePath(name);
    };
    for (const char *part : {"part1", "Part2", "part10"}) {
        const QString folder = QDir(root).filePath(QString::fromLatin1(part));
        for (int n : {1, 2, 3, 4, 5})
            addClip(QDir(folder).filePath(QStringLiteral("deep")), n);
        for (int n = 1; n <= 15; ++n)
            addClip(folder, n);
    }
    ASSERT_TRUE(MediaTest::makeMediaOnce(clips));
    ASSERT_EQ(expected.size(), 60);
    // A link that leads out of the chosen folder is not followed.
    ASSERT_TRUE(QFile::link(dir.path(), QDir(root).filePath(QStringLiteral("part1/outside"))));
    ASSERT_TRUE(QFile::link(expected.first(), dir.filePath(QStringLiteral("elsewhere.mp4"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere.mp4")), QDir(root).filePath(QStringLiteral("zz.mp4"))));

    ImportInto into;
    OvMediaGroup *target = into.target;
    ImportedList &imported = into.imported;
    OvUserCallerImpl &facade = into.facade;
    facade.importFolder(root, target->safeId());
    ASSERT_FALSE(InvokerHelper::waitUntil(60000, [&] { return imported.ended(0); }));
    const QList<OvMediaItemBase *> items = imported.endOfRun(0);
    QStringList paths;
    for (OvMediaItemBase *item : items)
        paths << item->path();
    // zz.mp4 links to a file inside the tree: it counts, after the folders.
    ASSERT_EQ(paths.size(), 61) << qPrintable(paths.join(QLatin1Char('\n')));
    EXPECT_EQ(paths.mid(0, 60), expected);
    EXPECT_TRUE(paths.last().endsWith(QStringLiteral("zz.mp4")));

    // Every clip shows its first frame in its own cell of a core canvas.
    constexpr int columns = 10;
    constexpr int cell = 32;
    CoreRealStage stage(player, columns * cell, 6 * cell);
    ASSERT_TRUE(stage.isMade());
    OvProgramItem program(createGuid(), QStringLiteral("All clips"));
    ASSERT_TRUE(program.createProgCoreObj(player));
    program.open(&stage, true);
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(items[i]->initialize()) << i;
        ASSERT_NE(placeOn(program, items[i], OvPointRectGeometry::rectAt((i % columns) * cell, (i / columns) * cell, cell, cell), i),
                  nullptr)
            << i;
    }
    ASSERT_EQ(program.play(0), S_OK);
    const QString shot = dir.filePath(QStringLiteral("grid.png"));
    QImage picture;
    auto cellsRight = [&] {
        for (int i = 0; i < 60; ++i)
            if (!OvTest::nearColour(picture.pixel((i % columns) * cell + cell / 2, (i / columns) * cell + cell / 2),
                                    colourOf(i)))
                return false;
        return true;
    };
    InvokerHelper::waitUntil(60000, [&] {
        picture = stage.readBack(shot);
        return !picture.isNull() && cellsRight();
    });
    ASSERT_FALSE(picture.isNull()) << "nothing read back";
    picture.save(QStringLiteral("/tmp/cmd64_import_grid.png"));
    for (int i = 0; i < 60; ++i) {
        const QRgb seen = picture.pixel((i % columns) * cell + cell / 2, (i / columns) * cell + cell / 2);
        EXPECT_TRUE(OvTest::nearColour(seen, colourOf(i))) << i << ": " << std::hex << seen << " for " << colourOf(i);
    }
    program.close();
}

namespace {

// Runs `step` inside another command; whether what was queued on the
// window's loop just before it ran before the step ended (the loop turned).
bool loopTurnedInsideACommand(const std::function<void()> &step)
{
    bool queuedRan = false;
    bool ranBeforeTheStepEnded = false;
    const auto outer = std::make_shared<LibraryStandIns::Command>(9901, OvDataPack(), [&](const OvDataPack &) -> std::any {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { queuedRan = true; }, Qt::QueuedConnection);
        step();
        ranBeforeTheStepEnded = queuedRan;
        return {};
    });
    EXPECT_TRUE(OvCMD::executeCommand(outer).executed);
    return ranBeforeTheStepEnded;
}

} // namespace

// A pre-plan saved from the stage takes the stage's picture without the
// window waiting for the render thread: the call returns before the picture
// is there, and the facade keeps the order of what it posts, so a command
// asked for after the pre-plan is posted after it, once the pre-plan goes
// out with its picture. Without an open project it goes at once, pictureless.
TEST_F(CoreFixture, APrePlanFromTheStageKeepsItsPlaceAmongPostedCommandsWhileItsPictureIsTaken)
{
    settings()->setConfigValue(QStringLiteral("RealMode"), true);
    QTemporaryDir data;
    const QString clip = dir.filePath(QStringLiteral("numbered.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, 25, kClipWidth, kClipHeight, 25, kBits));
    OvMediaGroup group(createGuid(), QStringLiteral("预案"), 8);
    OvUserCallerImpl facade;
    std::vector<OvCMD::CommandPtr> posted;
    facade.setPostObserver([&](const OvCMD::CommandPtr &command) { posted.push_back(command); });
    ClipOnCurrentStage shown(player, clip);
    ASSERT_TRUE(shown.show(player));
    CoreRealStage &stage = shown.stage;

    for (const bool projectOpen : {true, false}) {
        SCOPED_TRACE(projectOpen ? "a project open" : "no project");
        auto project = projectOpen ? std::make_unique<OvFolderProjectImages>() : nullptr;
        if (project)
            project->folder = data.path();
        posted.clear();
        facade.addPreplanFromStage(stage.guid(), QStringLiteral("Cue"), group.safeId(), 0, 0, 0);
        facade.addFiles(group.safeId(), {}, {});
        if (projectOpen) {
            EXPECT_TRUE(posted.empty()) << "the picture is still being taken, and the later command waits";
            ASSERT_TRUE(OvTest::turnEventsUntil([&] { return posted.size() == 2; }));
        }
        ASSERT_EQ(posted.size(), 2u);
        const auto *prePlan = dynamic_cast<CmdImpl::Preplan::AddPreplanEx *>(posted[0].get());
        ASSERT_TRUE(prePlan) << "the pre-plan first, as asked";
        EXPECT_EQ(posted[1]->type(), 217) << "then the files";
        EXPECT_EQ(prePlan->thumbnail().isNull(), !projectOpen);
        if (projectOpen) {
            EXPECT_EQ(prePlan->thumbnail().size(), QSize(320, 240));
            EXPECT_EQ(prePlan->args().value(QStringLiteral("_key2")).value<QPixmap>().size(), QSize(320, 240))
                << "the picture travels in the command";
            EXPECT_TRUE(QDir(data.path()).entryList(QDir::Files).isEmpty()) << "no picture file is left";
        }
    }
    settings()->setConfigValue(QStringLiteral("RealMode"), false);
}

// A pre-plan updated from the stage with key visuals takes them without the
// window waiting for the render thread: the call returns before they are
// there, a command asked for after it waits behind it, and the update goes
// out with the pictures in place of the live files.
TEST_F(CoreFixture, APrePlanUpdatedWithKeyVisualsKeepsItsPlaceWhileThePicturesAreTaken)
{
    const QString clip = dir.filePath(QStringLiteral("numbered.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, 25, kClipWidth, kClipHeight, 25, kBits));
    OvMediaLibraryManager library;
    // The clip stands in the library, where its key visual is put beside it.
    auto *mediaGroup = new OvMediaGroup(createGuid(), QStringLiteral("素材"), 1);
    library.root()->addChild(mediaGroup, -1, false);
    auto media = std::make_shared<OvFileMediaItem>(MT_Video, createGuid(), clip);
    ASSERT_TRUE(media->initialize());
    ASSERT_TRUE(library.addItem(mediaGroup, media));
    auto *group = new OvMediaGroup(createGuid(), QStringLiteral("预案"), 8);
    library.root()->addChild(group, -1, false);
    const QString prePlanGuid = createGuid();
    ASSERT_NE(OvPrePlanMediaItem::makeFromProgramPacks(prePlanGuid, {}, QStringLiteral("Cue"), 0, 0, group, false),
              nullptr);
    OvUserCallerImpl facade;
    std::vector<OvCMD::CommandPtr> posted;
    facade.setPostObserver([&](const OvCMD::CommandPtr &command) { posted.push_back(command); });
    CoreRealStage stage(player, kClipWidth, kClipHeight);
    ASSERT_TRUE(stage.isMade());
    OvProgramItem program(createGuid(), QStringLiteral("Numbers"));
    ASSERT_TRUE(program.createProgCoreObj(player));
    program.open(&stage, true);
    OvProgramFileItem *shown =
        placeOn(program, media.get(), OvPointRectGeometry::rectAt(0, 0, kClipWidth, kClipHeight), 0);
    ASSERT_NE(shown, nullptr);
    // (waitUntil tells whether the wait ran out.)
    ASSERT_FALSE(InvokerHelper::waitUntil(10000, [shown] {
        IOrvaneRenderObject *source = nullptr;
        return shown->renderItem() && SUCCEEDED(shown->renderItem()->GetRect(&source, nullptr, nullptr, nullptr))
               && source;
    })) << "the render thread takes the clip";

    facade.updatePreplanFromStage(prePlanGuid, stage.guid(), 2);
    facade.addFiles(group->safeId(), {}, {});
    EXPECT_TRUE(posted.empty()) << "the key visual is still being taken, and the later command waits";
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return posted.size() == 2; }));
    EXPECT_EQ(posted[0]->type(), 311) << "the update first, as asked";
    EXPECT_EQ(posted[1]->type(), 217) << "then the files";
    // The live file is replaced by its picture in the updated program.
    QStringList kinds;
    for (const OvDataPack &file : filePacksIn(posted[0]->args()))
        kinds << file.valueText(QStringLiteral("type"));
    EXPECT_EQ(kinds, QStringList{QString::number(MT_Picture)}) << qPrintable(kinds.join(' '));

    // Gone while its pictures were taken: nothing goes, and what waited
    // behind it still does.
    posted.clear();
    facade.updatePreplanFromStage(prePlanGuid, stage.guid(), 2);
    facade.addFiles(group->safeId(), {}, {});
    ASSERT_TRUE(library.removeItem(library.itemById(prePlanGuid)));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !posted.empty(); }));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->type(), 217);
    program.close();
}

// A pre-plan made from the library's menus or for the remote control is
// answered at once, without the stage's picture: that is taken without the
// window waiting for the render thread and becomes the pre-plan's picture
// when it comes (it cannot come before the event loop turns). One gone
// before its picture came gets none, and no picture file is left; one made
// inside another command takes its picture before that command goes on.
TEST_F(CoreFixture, APrePlanMadeFromTheMenusOrTheRemoteIsAnsweredAtOnceAndItsPictureFollows)
{
    settings()->setConfigValue(QStringLiteral("RealMode"), true);
    const QString clip = dir.filePath(QStringLiteral("numbered.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, 25, kClipWidth, kClipHeight, 25, kBits));
    PrePlansOfTheStage made;
    OvFolderProjectImages &project = made.project;
    OvMediaLibraryManager &library = made.library;
    ASSERT_TRUE(CmdImpl::Preplan::AddPreplanEx::takesStagePicture(made.group->safeId()));
    ClipOnCurrentStage shown(player, clip);
    ASSERT_TRUE(shown.show(player));

    const auto noPictureFileLeft = [&] { return made.noPictureFileLeft(); };
    for (const auto &[way, make] : made.ways(shown.stage, 0)) {
        SCOPED_TRACE(way);
        const QString cue = make(QStringLiteral("Cue"));
        ASSERT_FALSE(cue.isEmpty()) << "the new pre-plan is the answer";
        auto *prePlan = OvSafeObject::castGet<OvPrePlanMediaItem>(cue);
        ASSERT_TRUE(prePlan);
        EXPECT_FALSE(project.kept.contains(cue)) << "the picture is not waited for";
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return project.kept.contains(cue); }));
        EXPECT_EQ(project.kept.value(cue).size(), QSize(320, 240));
        EXPECT_EQ(prePlan->thumbnail().size(), QSize(320, 240)) << "the pre-plan shows it";
        EXPECT_TRUE(OvTest::turnEventsUntil(noPictureFileLeft));

        // Gone before its picture came: it gets none.
        const QString gone = make(QStringLiteral("Gone"));
        ASSERT_FALSE(gone.isEmpty());
        ASSERT_TRUE(library.removeItem(library.itemById(gone)));
        ASSERT_TRUE(OvTest::turnEventsUntil(noPictureFileLeft)) << "the picture came and its file went";
        // What the picture's arrival posted runs before what is posted now.
        bool after = false;
        OvCMD::postToMainThread([&after] { after = true; });
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return after; }));
        EXPECT_FALSE(project.kept.contains(gone));

        // Made inside another command, which may change the stage again
        // before the render thread's next frame: the picture is taken now.
        QString nested;
        loopTurnedInsideACommand([&] { nested = make(QStringLiteral("Nested")); });
        ASSERT_FALSE(nested.isEmpty());
        EXPECT_EQ(project.kept.value(nested).size(), QSize(320, 240)) << "taken before the command went on";
    }
    settings()->setConfigValue(QStringLiteral("RealMode"), false);
}

// A pre-plan made inside another command, which may change the stage again
// right after (a batch of pre-plans does), takes the stage's picture before
// that command goes on, while the window's event loop turns: with the render
// thread drawing only while the loop turns, the picture still comes, and
// what was queued before it ran meanwhile.
TEST_F(CoreFixture, APrePlanMadeInsideACommandTakesItsPictureWhileTheWindowTurns)
{
    settings()->setConfigValue(QStringLiteral("RealMode"), true);
    const QString clip = dir.filePath(QStringLiteral("numbered.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, 25, kClipWidth, kClipHeight, 25, kBits));
    PrePlansOfTheStage prePlans;
    ClipOnCurrentStage shown(player, clip);
    ASSERT_TRUE(shown.show(player));
    const QString shot = dir.filePath(QStringLiteral("stage.png"));
    ASSERT_FALSE(InvokerHelper::waitUntil(30000, [&] { return frameNumber(shown.stage.readBack(shot)) >= 0; }))
        << "the stage shows the clip";
    RenderPacedByWindow paced(player);
    ASSERT_TRUE(paced.isAttached());

    for (const auto &[way, make] : prePlans.ways(shown.stage, 0)) {
        SCOPED_TRACE(way);
        QString made;
        QPixmap pictureThen;
        const bool turned = loopTurnedInsideACommand([&] {
            made = make(QStringLiteral("Nested"));
            pictureThen = prePlans.project.kept.value(made);
        });
        ASSERT_FALSE(made.isEmpty());
        EXPECT_EQ(pictureThen.size(), QSize(320, 240)) << "taken before the command went on";
        EXPECT_TRUE(turned) << "the window's loop turned while the picture was taken";
        EXPECT_TRUE(OvTest::turnEventsUntil([&] { return prePlans.noPictureFileLeft(); })) << "no picture file is left";
    }
    EXPECT_GT(paced.noticesLetThrough(), 0);
    settings()->setConfigValue(QStringLiteral("RealMode"), false);
}

// A key-visual pre-plan made from the library's menus or for the remote
// control is answered at once with the stage's live file: its still picture
// is taken without the window waiting for the render thread, and the file
// becomes it by an update once it came. One gone before its picture came is
// not updated, and the picture goes again; one made inside another command
// has its picture before that command goes on, while the window's loop turns.
TEST_F(CoreFixture, AKeyVisualPrePlanIsAnsweredAtOnceAndItsStillPicturesFollow)
{
    settings()->setConfigValue(QStringLiteral("RealMode"), true);
    const QString clip = dir.filePath(QStringLiteral("numbered.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, 25, kClipWidth, kClipHeight, 25, kBits));
    PrePlansOfTheStage prePlans;
    ClipOnCurrentStage shown(player, clip);
    ASSERT_TRUE(prePlans.keepInLibrary(shown.media));
    ASSERT_TRUE(shown.show(player));
    OvProgramFileItem *live = shown.program.getOneFile([](OvProgramFileItem *) { return true; });
    ASSERT_NE(live, nullptr);
    ASSERT_FALSE(InvokerHelper::waitUntil(10000, [live] {
        IOrvaneRenderObject *source = nullptr;
        return live->renderItem() && SUCCEEDED(live->renderItem()->GetRect(&source, nullptr, nullptr, nullptr))
               && source;
    })) << "the render thread takes the clip";
    const auto kindsOf = fileKindsOf;
    const QStringList liveKind{QString::number(MT_Video)};
    const QStringList pictureKind{QString::number(MT_Picture)};
    const auto kvPictures = [] {
        auto *group = OvSafeObject::castGet<OvMediaGroup>(OvKvPictures::groupId);
        return group ? group->childCount() : 0;
    };

    for (const auto &[way, make] : prePlans.ways(shown.stage, PPCT_PictureKV)) {
        SCOPED_TRACE(way);
        const QString cue = make(QStringLiteral("Key"));
        ASSERT_FALSE(cue.isEmpty()) << "the new pre-plan is the answer";
        EXPECT_EQ(kindsOf(cue), liveKind) << "the picture is not waited for";
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return kindsOf(cue) == pictureKind; }))
            << qPrintable(kindsOf(cue).join(' '));
        EXPECT_EQ(OvSafeObject::castGet<OvPrePlanMediaItem>(cue)->createType(), int(PPCT_PictureKV));
        const int kept = kvPictures();
        EXPECT_GT(kept, 0);

        // Gone before its picture came: nothing is updated, the picture goes.
        const QString gone = make(QStringLiteral("Gone"));
        ASSERT_FALSE(gone.isEmpty());
        ASSERT_TRUE(prePlans.library.removeItem(prePlans.library.itemById(gone)));
        bool after = false;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&after] { after = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return after && kvPictures() == kept; }))
            << kvPictures() << " pictures, " << kept << " before";

        // Made inside another command: the picture is in it before that
        // command goes on, taken while the window's loop turns.
        QStringList kindsThen;
        RenderPacedByWindow paced(player);
        ASSERT_TRUE(paced.isAttached());
        const bool turned = loopTurnedInsideACommand([&] { kindsThen = kindsOf(make(QStringLiteral("Nested"))); });
        EXPECT_EQ(kindsThen, pictureKind) << qPrintable(kindsThen.join(' '));
        EXPECT_TRUE(turned) << "the window's loop turned while the picture was taken";
    }
    settings()->setConfigValue(QStringLiteral("RealMode"), false);
}

TEST(FolderImport, NaturalOrderIgnoresCaseAndComparesDigitRunsByValue)
{
    auto sorted = [](QStringList names) {
        QList<QFileInfo> infos;
        for (const QString &name : names)
            infos << QFileInfo(QStringLiteral("/f/") + name);
        std::sort(infos.begin(), infos.end(), OvUserCallerImpl::naturalFileOrder);
        QStringList back;
        for (const QFileInfo &info : infos)
            back << info.fileName();
        return back;
    };
    EXPECT_EQ(sorted({"clip2.mp4", "clip10.mp4", "Clip1.mp4"}), (QStringList{"Clip1.mp4", "clip2.mp4", "clip10.mp4"}));
    EXPECT_EQ(sorted({"b", "a", "A2", "a10", "a01"}), (QStringList{"a", "a01", "A2", "a10", "b"}));
    EXPECT_EQ(sorted({"x007", "x7", "x6"}), (QStringList{"x6", "x7", "x007"}));
    EXPECT_EQ(sorted({"2", "10", "1"}), (QStringList{"1", "2", "10"}));
}

TEST(FolderImport, StopsAtTheDepthAndCountBoundsAndAGoneGroupImportsNothing)
{
    InvokerHelper::initOnLoad();
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("top"));
    for (int depth = 0; depth < 4; ++depth) {
        QDir().mkpath(folder);
        for (int n = 0; n < 2; ++n) {
            QFile file(QDir(folder).filePath(QStringLiteral("f%1.mp4").arg(n)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        folder = QDir(folder).filePath(QStringLiteral("sub"));
    }
    ImportInto into;
    OvMediaGroup *target = into.target;
    ImportedList &imported = into.imported;
    OvUserCallerImpl &facade = into.facade;
    const int depthWas = OvUserCallerImpl::importDepthLimit;
    const int countWas = OvUserCallerImpl::importFileLimit;
    OvUserCallerImpl::importDepthLimit = 1;
    facade.importFolderNow(dir.filePath(QStringLiteral("top")), target->safeId());
    EXPECT_EQ(imported.endOfRun(0).size(), 4) << "the chosen folder and one level below";
    OvUserCallerImpl::importDepthLimit = depthWas;
    OvUserCallerImpl::importFileLimit = 3;
    int mark = imported.lists.size();
    facade.importFolderNow(dir.filePath(QStringLiteral("top")), target->safeId());
    EXPECT_EQ(imported.endOfRun(mark).size(), 3);
    OvUserCallerImpl::importFileLimit = countWas;
    // A group deleted between the call and the run: nothing, no message.
    mark = imported.lists.size();
    const QString gone = createGuid();
    facade.importFolderNow(dir.filePath(QStringLiteral("top")), gone);
    EXPECT_EQ(imported.lists.size(), mark);
    // A single file adds one item to the group.
    facade.importFolderNow(dir.filePath(QStringLiteral("top/f1.mp4")), target->safeId());
    const QList<OvMediaItemBase *> single = imported.endOfRun(mark);
    ASSERT_EQ(single.size(), 1);
    // Imported before under the tree's own group, the file is found again.
    EXPECT_EQ(QFileInfo(single.first()->path()).canonicalFilePath(),
              QFileInfo(dir.filePath(QStringLiteral("top/f1.mp4"))).canonicalFilePath());
}

namespace {

// Counts the turns of the event loop: a call that queues itself again runs
// once in each (the loop runs what was queued before it began).
struct TurnCounter : QObject
{
    void start() { QMetaObject::invokeMethod(this, [this] { turn(); }, Qt::QueuedConnection); }
    void turn()
    {
        ++turns;
        start();
    }
    int turns = 0;
};

// The turn in which each add-file message of an import came, beside the
// messages themselves.
struct ImportedInTurns : ImportedList
{
    explicit ImportedInTurns(const TurnCounter &counter) : counter(counter) {}
    void customEvent(QEvent *event) override
    {
        ImportedList::customEvent(event);
        turnOf.append(counter.turns);
    }
    const TurnCounter &counter;
    QList<int> turnOf;
};

// Three folders of two files and a file of its own under "show".
QString makeShowTree(const QTemporaryDir &dir)
{
    const QString root = dir.filePath(QStringLiteral("show"));
    for (const char *folder : {"a", "b", "c"})
        for (int n = 1; n <= 2; ++n) {
            QDir().mkpath(QDir(root).filePath(QLatin1String(folder)));
            QFile file(QDir(root).filePath(QStringLiteral("%1/%2.mp4").arg(QLatin1String(folder)).arg(n)));
            if (!file.open(QIODevice::WriteOnly))
                return {};
        }
    QFile own(QDir(root).filePath(QStringLiteral("own.mp4")));
    return own.open(QIODevice::WriteOnly) ? root : QString();
}

// The tree imported as the user asks for it, through the invoker, with the
// loop's turns counted from before it began.
struct ShowImport
{
    ShowImport()
    {
        root = makeShowTree(dir);
        counter.start();
        if (!root.isEmpty())
            into.facade.importFolder(root, into.target->safeId());
    }
    const bool invokerReady = (InvokerHelper::initOnLoad(), true);
    QTemporaryDir dir;
    QString root;
    ImportInto into;
    TurnCounter counter;
    ImportedInTurns imported{counter};
};

QStringList namesBelow(const OvMediaNode *node)
{
    QStringList names;
    for (const OvMediaNode *child : node->children()) {
        if (const auto *group = dynamic_cast<const OvMediaGroup *>(child))
            names << group->name();
        else if (const auto *item = dynamic_cast<const OvMediaItemBase *>(child))
            names << item->name();
    }
    return names;
}

} // namespace

// The user's import runs its commands one per turn of the window's event
// loop, so the window draws and answers between them, and still arrives
// whole: its groups in the folders' order, each group's files in theirs,
// and the end message listing everything in order.
TEST(FolderImport, TheImportRunsACommandPerTurnOfTheEventLoopAndArrivesWhole)
{
    ShowImport run;
    ASSERT_FALSE(run.root.isEmpty());
    ImportedInTurns &imported = run.imported;
    ASSERT_FALSE(InvokerHelper::waitUntil(30000, [&] { return imported.lists.size() == 5; }));

    // Four add-file commands (a, b, c, then the folder's own file), each in
    // a later turn than the one before.
    ASSERT_EQ(imported.turnOf.size(), 5);
    for (int i = 1; i < 4; ++i)
        EXPECT_GT(imported.turnOf[i], imported.turnOf[i - 1]) << "command " << i << " ran in the turn of the one before";
    QStringList paths;
    for (OvMediaItemBase *item : imported.endOfRun(0))
        paths << QDir(run.root).relativeFilePath(item->path());
    EXPECT_EQ(paths, (QStringList{"a/1.mp4", "a/2.mp4", "b/1.mp4", "b/2.mp4", "c/1.mp4", "c/2.mp4", "own.mp4"}));
    ASSERT_EQ(namesBelow(run.into.target), QStringList{QStringLiteral("show")});
    const OvMediaNode *show = run.into.target->children().first();
    EXPECT_EQ(namesBelow(show), (QStringList{"a", "b", "c", "own.mp4"}));
    EXPECT_EQ(namesBelow(show->children().at(1)), (QStringList{"1.mp4", "2.mp4"}));
}

// A group deleted between two turns of an import takes the rest of the walk
// below it along, and the end message lists only what is still there.
TEST(FolderImport, AGroupDeletedBetweenTurnsEndsTheWalkBelowItAndItsItemsAreNotListed)
{
    ShowImport run;
    ASSERT_FALSE(run.root.isEmpty());
    ImportedInTurns &imported = run.imported;
    ImportInto &into = run.into;
    // Once the first folder's files came, the tree's group goes.
    ASSERT_FALSE(InvokerHelper::waitUntil(30000, [&] { return !imported.lists.isEmpty(); }));
    ASSERT_EQ(into.target->children().size(), 1);
    ASSERT_TRUE(into.library.removeNodeTree(into.target->children().first()));
    ASSERT_FALSE(InvokerHelper::waitUntil(30000, [&] { return imported.lists.size() == 2; }));
    EXPECT_TRUE(imported.lists.last().isEmpty()) << "the end message lists no item gone with the group";
    EXPECT_TRUE(into.target->children().isEmpty()) << "nothing more was made";
}
