// The project's "Programs" pack: what it records of the programs on the
// stages, and the programs rebuilt from their pre-plans when it is loaded;
// with the run state, on the real player core, a file recorded at 60 s shows
// the frame of its recorded position plus the load time plus one second.
#include "../../media/tests/CanvasReadBack.h"
#include "../../media/tests/MediaTestSupport.h"
#include "CoreStage.h"
#include "OvHostProgramRegistry.h"

#include "library/OvPrePlanMediaItem.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvControlItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramLayerItem.h"
#include "project/OvProjectManager.h"
#include "support/OvScopedSetting.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvSwitchDetector.h"
#include "stage/OvPointRectGeometry.h"
#include "support/OvLogCapture.h"
#include "support/OvMediaGenerators.h"
#include "support/OvWaitUntil.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QDateTime>

namespace {

constexpr int kPackWidth = 220;
constexpr int kPackHeight = 40;
constexpr int kPackBits = 11;
constexpr int kPackRate = 25;

// A stage of the core canvas, registered under an id as the fixed stages are.
class PackStage : public ProgramTest::CoreStage
{
public:
    PackStage(IVideoPlayerCOM *player, const QString &id) : CoreStage(player, kPackWidth, kPackHeight), m_id(id)
    {
        setSafeId(id);
    }
    ~PackStage() override { OvSafeObject::invalidate(this); }
    QString guid() const override { return m_id; }

private:
    QString m_id;
};

// The number the bars show (bit b is bar b from the left, white for 1), or
// -1 when a bar is neither black nor white.
int barNumber(const QImage &picture)
{
    if (picture.isNull())
        return -1;
    const int bar = picture.width() / kPackBits;
    int number = 0;
    for (int bit = 0; bit < kPackBits; ++bit) {
        const int level = qGray(picture.pixel(bit * bar + bar / 2, picture.height() / 2));
        if (level > 200)
            number |= 1 << bit;
        else if (level > 50)
            return -1;
    }
    return number;
}

OvDataPack filePack(OvMediaItemBase *media, const QString &guid)
{
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(guid, media);
    record.position = OvPointRectGeometry::rectAt(0, 0, kPackWidth, kPackHeight);
    OvDataPack pack;
    pack.setName(QStringLiteral("file"));
    record.toPack(pack);
    return pack;
}

// A pre-plan whose one program shows the media in one layer.
std::shared_ptr<OvPrePlanMediaItem> prePlanOf(OvMediaItemBase *media, const QString &fileGuid)
{
    OvDataPack program = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("kept"), {createGuid()});
    program.child(QStringLiteral("LayerList")).firstChild().appendChild(filePack(media, fileGuid));
    OvDataPack programs;
    programs.appendChild(program);
    return std::make_shared<OvPrePlanMediaItem>(createGuid(), programs, QStringLiteral("cue"), nullptr, 0);
}

OvDataPack runStateRecord(const QString &fileGuid, qint64 position, bool playing)
{
    OvDataPack files;
    OvDataPack file;
    file.setName(QStringLiteral("runtime_file"));
    file.setValue(QStringLiteral("guid"), fileGuid);
    file.setValue(QStringLiteral("bAutoPlay"), playing);
    file.setValue(QStringLiteral("llCurPos"), position);
    files.appendChild(file);
    return files;
}

OvDataPack programRecord(const QString &from, const QString &stage, const QByteArray &files)
{
    OvDataPack record;
    record.setName(QStringLiteral("Program"));
    record.setValue(QStringLiteral("name"), QStringLiteral("kept"));
    record.setValue(QStringLiteral("from"), from);
    record.setValue(QStringLiteral("stage"), stage);
    record.setValue(QStringLiteral("invokeType"), 0);
    record.setRuntimeValue(QStringLiteral("runtime_bAutoPlay"), false);
    record.setRuntimeValue(QStringLiteral("runtime_files"), files);
    return record;
}

struct ProgramsPackTest : MediaTest::CoreReadBackTest
{
    void SetUp() override
    {
        MediaTest::CoreReadBackTest::SetUp();
        if (!player)
            return;
        manager = OvProgramManager::instance();
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
    }
    void TearDown() override
    {
        // The project ends the load it began (1157) once it is open.
        OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgProgramEnd, 0, false);
        if (manager)
            manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
        MediaTest::CoreReadBackTest::TearDown();
    }
    OvProgramManager *manager = nullptr;
};

} // namespace

TEST_F(ProgramsPackTest, RecordsNamePrePlanAndStageAndLeaveOutProgramsSwitchedOut)
{
    PackStage stage(player, createGuid());
    OvProgramItem *kept = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("kept"), {}));
    OvProgramItem *leaving = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("out"), {}));
    ASSERT_TRUE(kept && leaving);
    kept->setFromPreplan(QStringLiteral("{cue}"), 0);
    kept->setInvokeType(2);
    kept->open(&stage, true);
    leaving->setSwitchFlag(2);
    const OvDataPack pack = manager->programsPack();
    EXPECT_EQ(pack.name(), QStringLiteral("Programs"));
    ASSERT_EQ(pack.childCount(), 1) << "the program being switched out is not saved";
    const OvDataPack record = pack.firstChild();
    EXPECT_EQ(record.name(), QStringLiteral("Program"));
    EXPECT_EQ(record.value(QStringLiteral("from")).toString(), QStringLiteral("{cue}"));
    EXPECT_EQ(record.value(QStringLiteral("stage")).toString(), stage.guid());
    EXPECT_EQ(record.value(QStringLiteral("invokeType")).toInt(), 2);
    EXPECT_TRUE(record.runtimeValues().contains(QStringLiteral("runtime_files")));
    const OvDataPack fromFile = MediaTest::throughXml(pack).firstChild();
    EXPECT_TRUE(fromFile.runtimeValues().isEmpty()) << "run-time values never reach the file";
}

TEST_F(ProgramsPackTest, RecordsWithoutTheirPrePlanOrStageAreSkippedAndBadRunStatesChangeNothing)
{
    OvTest::LogCapture log;
    const QString clip = dir.filePath(QStringLiteral("short.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, 25, kPackWidth, kPackHeight, kPackRate, kPackBits));
    OvFileMediaItem media(MT_Video, createGuid(), clip);
    ASSERT_TRUE(media.initialize());
    const QString fileGuid = createGuid();
    auto cue = prePlanOf(&media, fileGuid);
    PackStage stage(player, createGuid());
    const QByteArray files = OvDataPack::toByteArray(runStateRecord(fileGuid, 500, false));

    OvDataPack programs;
    programs.setName(QStringLiteral("Programs"));
    // The skipped records' run states are still read (the map is shared by
    // all records): they name other files here.
    const QByteArray others = OvDataPack::toByteArray(runStateRecord(createGuid(), 500, false));
    programs.appendChild(programRecord(QStringLiteral("{gone}"), stage.guid(), others));
    programs.appendChild(programRecord(cue->guid(), QStringLiteral("{no stage}"), others));
    programs.appendChild(programRecord(cue->guid(), stage.guid(), QByteArray("\x00\x00\x00\x7f garbage", 14)));
    int restored = -1;
    EXPECT_EQ(manager->loadPrograms(programs, true, [&](bool loaded) { restored = loaded; }), 1);
    ASSERT_EQ(manager->programs().size(), 1) << "only the record whose pre-plan and stage exist";
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return restored >= 0; }, 30000));
    OvProgramItem *made = manager->programs().first();
    EXPECT_EQ(made->performStage(), &stage);
    ASSERT_EQ(made->getAllFiles().size(), 1);
    EXPECT_FALSE(log.linesContaining(QStringLiteral("Run-time file records ignored")).isEmpty());
    EXPECT_EQ(made->getAllFiles().first()->cachedPosition(), 0) << "a bad run state seeks nothing";

    // The later of two records of one file wins.
    OvProgramManager::FileRunStates states;
    OvDataPack twice = runStateRecord(fileGuid, 100, false);
    twice.appendChild(runStateRecord(fileGuid, 900, true).firstChild());
    ASSERT_TRUE(OvProgramManager::readFileRunStates(OvDataPack::toByteArray(twice), states));
    EXPECT_EQ(states.value(fileGuid).position, 900);
    EXPECT_TRUE(states.value(fileGuid).autoPlay);
    manager->removeProgram(made);
}

TEST_F(ProgramsPackTest, ARestoredFileShowsItsPositionPlusTheLoadTimePlusASecond)
{
    const QString clip = dir.filePath(QStringLiteral("numbers.mp4"));
    // 72 s, so that 60 s and a little more still show a number.
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, 72 * kPackRate, kPackWidth, kPackHeight, kPackRate, kPackBits));
    OvFileMediaItem media(MT_Video, createGuid(), clip);
    ASSERT_TRUE(media.initialize());
    const QString fileGuid = createGuid();
    auto cue = prePlanOf(&media, fileGuid);
    PackStage stage(player, createGuid());
    ASSERT_TRUE(stage.isMade());

    OvDataPack programs;
    programs.setName(QStringLiteral("Programs"));
    programs.appendChild(
        programRecord(cue->guid(), stage.guid(), OvDataPack::toByteArray(runStateRecord(fileGuid, 60000, false))));
    // Through the data-stream form, as a station hands the pack over.
    programs = MediaTest::throughStream(programs);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    int restored = -1;
    EXPECT_EQ(manager->loadPrograms(programs, true, [&](bool loaded) { restored = loaded; }), 1);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return restored >= 0; }, 30000));
    EXPECT_EQ(restored, 1) << "the program loaded within the wait";
    const qint64 spent = QDateTime::currentMSecsSinceEpoch() - before;
    ASSERT_EQ(manager->programs().size(), 1);
    OvProgramFileItem *file = manager->programs().first()->getAllFiles().value(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->guid(), fileGuid);
    const qint64 seekedTo = file->cachedPosition();
    EXPECT_GE(seekedTo, 61000);
    EXPECT_LE(seekedTo, 61000 + spent) << "recorded position + elapsed + 1000 ms";

    const int expected = int(seekedTo * kPackRate / 1000);
    int shown = -1;
    const QString shot = dir.filePath(QStringLiteral("restored.png"));
    OvTest::turnEventsUntil([&] {
        shown = barNumber(stage.readBack(shot));
        return std::abs(shown - expected) <= 1;
    }, 30000);
    stage.readBack(shot).save(QStringLiteral("/tmp/s53_restored_frame.png"));
    EXPECT_LE(std::abs(shown - expected), 1) << "shows frame " << shown << ", the formula gives " << expected;
    manager->removeProgram(manager->programs().first());
}

namespace ProgramsPackProject {

OvDataPack labelPack(const QString &name, int offset)
{
    OvDataPack label;
    label.setName(QStringLiteral("ctrl"));
    label.setValue(QStringLiteral("guid"), createGuid());
    label.setValue(QStringLiteral("type"), 1);
    label.setValue(QStringLiteral("offsettime"), offset);
    label.setValue(QStringLiteral("name"), name);
    return label;
}

// Layer names, each with its files' GUIDs and its labels' names.
QStringList contentOf(const OvProgramItem *program)
{
    QStringList seen;
    for (const auto &layer : program->getLayers()) {
        QStringList parts{layer->name()};
        for (OvProgramFileItem *file : program->getAllFiles())
            if (file->layer() == layer.get())
                parts << file->guid();
        for (const OvControlItem *label : layer->controlItems())
            parts << label->name();
        seen << parts.join(QLatin1Char(' '));
    }
    return seen;
}

} // namespace ProgramsPackProject

// The operator's program that no pre-plan holds (placed straight on the
// stage): the project saved, closed and opened again through the project
// manager brings it back on its stage with its layers, its placed clip
// and its time-line instruction, and the stage draws the clip again. A
// record of the older form (no content) whose pre-plan is gone stays
// skipped, as the first test of this file shows.
TEST_F(ProgramsPackTest, AProgramWithoutAPrePlanComesBackWithItsLayersThroughTheSavedProject)
{
    using namespace ProgramsPackProject;
    OvScopedSetting backups(QStringLiteral("AutoBackup"), false);
    OvScopedSetting black(QStringLiteral("RT_BlackOutput"), false);
    const QString clip = dir.filePath(QStringLiteral("placed.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, 50, kPackWidth, kPackHeight, kPackRate, kPackBits));
    OvFileMediaItem media(MT_Video, createGuid(), clip);
    ASSERT_TRUE(media.initialize());
    PackStage stage(player, createGuid());
    ASSERT_TRUE(stage.isMade());

    const QString fileGuid = createGuid();
    OvDataPack pack = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("placed"), {createGuid(), createGuid()});
    OvDataPack layers = pack.child(QStringLiteral("LayerList"));
    layers.childAt(0).appendChild(filePack(&media, fileGuid));
    layers.childAt(1).appendChild(labelPack(QStringLiteral("pause here"), 1500));
    OvProgramItem *placed = manager->createProgram(pack);
    ASSERT_NE(placed, nullptr);
    ASSERT_TRUE(placed->createProgCoreObj(player));
    placed->open(&stage, true);
    const QStringList before = contentOf(placed);
    ASSERT_EQ(before.size(), 2);
    ASSERT_EQ(before.at(0).section(QLatin1Char(' '), -1), fileGuid);
    ASSERT_TRUE(before.at(1).endsWith(QStringLiteral("pause here")));
    const QString programGuid = placed->safeId();

    const QString projectFile = dir.filePath(QStringLiteral("show.y4"));
    OvProjectManager projects;
    projects.createProject(projectFile, QString());
    ASSERT_TRUE(projects.saveProject());
    projects.closeProject();
    EXPECT_TRUE(manager->programs().isEmpty()) << "the close takes the program away";

    ASSERT_TRUE(projects.openProjectFile(projectFile));
    ASSERT_EQ(manager->programs().size(), 1) << "the program comes back from the saved project";
    OvProgramItem *reopened = manager->programs().first();
    EXPECT_EQ(reopened->safeId(), programGuid);
    EXPECT_EQ(reopened->performStage(), &stage);
    EXPECT_EQ(contentOf(reopened), before);
    int shown = -1;
    const QString shot = dir.filePath(QStringLiteral("reopened.png"));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return (shown = barNumber(stage.readBack(shot))) >= 0; }, 30000))
        << "the stage draws the placed clip again";
    projects.closeProject();
}
