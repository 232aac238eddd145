// Sending the pre-edit stage out, the program side: the output's programs
// are marked leaving, every pre-edit program gets a new output program from
// one clone per pre-plan, the pre-edit name becomes the real-time one, and
// programs without their pre-plan are skipped with a warning.
#include "../../media/tests/CanvasReadBack.h"
#include "programs/OvStageItem.h"
#include "OvHostProgramRegistry.h"

#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSource.h"
#include "programs/OvStages.h"
#include "programs/OvStationOutputs.h"
#include "shell/OvSDNetwork.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "support/OvLogCapture.h"

namespace {

// A pre-plan as the programs reach it: its program pack, and clones of it.
class StandInPrePlan : public OvProgramSource, public OvSafeObject
{
public:
    explicit StandInPrePlan(const QString &programName)
    {
        setSafeId(createGuid());
        OvDataPack program = OvProgramItem::makeProgramPack(createGuid(), programName, {});
        program.setValue(QStringLiteral("name"), programName);
        packs.appendChild(program);
    }
    ~StandInPrePlan() override { OvSafeObject::invalidate(this); }
    void addProgram(OvProgramItem *) override {}
    OvDataPack programPackFor(bool w6) const override
    {
        return w6 || packs.childCount() == 0 ? OvDataPack() : packs.children().at(0);
    }
    void refreshPackedFiles() override { ++refreshed; }
    OvProgramSource *cloneProgramSource(const QMap<QString, QString> &names) override
    {
        takenNames = names;
        clones.push_back(std::make_unique<StandInPrePlan>(packs.firstChild().value(QStringLiteral("name")).toString()));
        return clones.back().get();
    }

    OvDataPack packs;
    int refreshed = 0;
    QMap<QString, QString> takenNames;
    std::vector<std::unique_ptr<StandInPrePlan>> clones;
};

class TwoStages : public OvStages
{
public:
    OvStageItem *stage(const QString &guid) const override
    {
        return guid == OvStageItem::realOutputGuid ? real : (guid == OvStageItem::preeditGuid ? preedit : nullptr);
    }
    OvStageItem *real = nullptr;
    OvStageItem *preedit = nullptr;
};

struct OutputPreeditTest : MediaTest::CoreReadBackTest
{
    void SetUp() override
    {
        MediaTest::CoreReadBackTest::SetUp();
        if (!player)
            return;
        manager = OvProgramManager::instance();
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
        real = std::make_unique<OvStageItem>(createGuid(), QStringLiteral("real"));
        preedit = std::make_unique<OvStageItem>(createGuid(), QStringLiteral("pre-edit"));
        stages.real = real.get();
        stages.preedit = preedit.get();
        OvStages::install(&stages);
    }
    void TearDown() override
    {
        if (!player)
            return;
        OvStages::install(nullptr);
        for (OvStageItem *stage : {real.get(), preedit.get()})
            for (OvProgramItem *program : stage->programsInStage())
                manager->removeProgram(program);
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
        MediaTest::CoreReadBackTest::TearDown();
    }
    OvProgramItem *programOn(OvStageItem *stage, const QString &name, const QString &from)
    {
        OvProgramItem *program = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), name, {}));
        program->setFromPreplan(from, 0);
        program->createProgCoreObj(player);
        program->open(stage, true);
        return program;
    }

    OvProgramManager *manager = nullptr;
    std::unique_ptr<OvStageItem> real, preedit;
    TwoStages stages;
};

// What a following station's test starts from: a clip, the pre-plan shown
// on the real stage, its program there with one layer, and the master's
// record of that layer (no files yet).
struct Following
{
    Following(OutputPreeditTest &test, const QString &clipName, const char *colour)
        : media(std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), test.colourClip(clipName, colour, 2))),
          shownHere(QStringLiteral("shown")),
          program(test.programOn(test.real.get(), QStringLiteral("shown"), shownHere.safeId())),
          layer(program->addLayer(createGuid(), QStringLiteral("layer"), 0))
    {
        masterLayer.setName(QStringLiteral("layer"));
        masterLayer.setValue(QStringLiteral("guid"), layer->guid());
    }
    std::unique_ptr<OvFileMediaItem> media;
    StandInPrePlan shownHere;
    OvProgramItem *program;
    std::shared_ptr<OvProgramLayerItem> layer;
    OvDataPack masterLayer;
};

// The master's project root as a following station reads it: the program
// records, and the temporary library with one pre-plan holding the layers.
OvDataPack masterRoot(const QList<OvDataPack> &records, const QList<OvDataPack> &layers)
{
    OvDataPack root;
    OvDataPack temporary;
    temporary.setName(QStringLiteral("TmpLib"));
    OvDataPack prePlan;
    prePlan.setName(QStringLiteral("PrePlan"));
    for (const OvDataPack &layer : layers)
        prePlan.appendChild(layer);
    temporary.appendChild(prePlan);
    OvDataPack programs;
    programs.setName(QStringLiteral("Programs"));
    for (const OvDataPack &record : records)
        programs.appendChild(record);
    root.appendChild(programs);
    root.appendChild(temporary);
    return root;
}

OvDataPack programRecord(const QString &stage, const QString &from)
{
    OvDataPack record;
    record.setName(QStringLiteral("Program"));
    record.setValue(QStringLiteral("stage"), stage);
    record.setValue(QStringLiteral("from"), from);
    return record;
}

} // namespace

TEST_F(OutputPreeditTest, OneCloneServesThePreeditProgramsOfAPrePlanAndTheOutputsProgramsLeave)
{
    StandInPrePlan onAir(QStringLiteral("shown"));
    StandInPrePlan prepared(QString::fromUtf8("预编节目"));
    OvProgramItem *leaving = programOn(real.get(), QStringLiteral("shown"), onAir.safeId());
    programOn(preedit.get(), QString::fromUtf8("预编节目"), prepared.safeId());
    programOn(preedit.get(), QStringLiteral("second"), prepared.safeId());
    OvTest::LogCapture log;
    programOn(preedit.get(), QStringLiteral("orphan"), QStringLiteral("{gone}"));

    const QMap<QString, QString> names{{QStringLiteral("a"), QStringLiteral("b")}};
    const QStringList made = manager->outputPreedit(names);
    EXPECT_EQ(leaving->switchFlag(), 2);
    EXPECT_EQ(onAir.refreshed, 1);
    ASSERT_EQ(made.size(), 2) << "the program without its pre-plan is skipped";
    EXPECT_FALSE(log.linesContaining(QStringLiteral("is not sent out")).isEmpty());
    EXPECT_EQ(prepared.clones.size(), 1u) << "one clone for the two programs of one pre-plan";
    EXPECT_EQ(prepared.takenNames, names);
    for (const QString &id : made) {
        auto *program = OvSafeObject::castGet<OvProgramItem>(id);
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(program->switchFlag(), 1);
        EXPECT_EQ(program->performStage(), real.get());
        EXPECT_EQ(program->getName(), QString::fromUtf8("实时节目")) << "the clone's program, renamed";
    }
    EXPECT_EQ(prepared.clones.front()->packs.firstChild().value(QStringLiteral("name")).toString(),
              QString::fromUtf8("实时节目"))
        << "the rename reaches the clone's own program";
}

// Following the master's programs when the master's project is the one open
// here: a stage that shows the master's pre-plan loses the files the master
// no longer has; a stage that shows another pre-plan, and a W6 record, change
// nothing.
TEST_F(OutputPreeditTest, AFollowingStationDropsTheFilesTheMasterNoLongerHas)
{
    Following follow(*this, QStringLiteral("red.mp4"), "0xff0000");
    ASSERT_TRUE(follow.media->initialize());
    OvFileMediaItem &media = *follow.media;
    StandInPrePlan &shownHere = follow.shownHere;
    OvProgramItem *program = follow.program;
    auto layer = follow.layer;
    OvDataPack masterLayer = follow.masterLayer;
    for (const char *guid : {"{x}", "{y}", "{z}"}) {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(QLatin1String(guid), &media);
        ASSERT_TRUE(program->addProgFile(layer.get(), OvProgramFileKinds::makeFile(record, &media, nullptr), true));
        if (QLatin1String(guid) != QLatin1String("{z}")) {
            OvDataPack file;
            file.setName(QStringLiteral("file"));
            record.toPack(file);
            masterLayer.appendChild(file);
        }
    }
    OvDataPack root = masterRoot({programRecord(OvStageItem::w6RealGuid, shownHere.safeId()),
                                  programRecord(OvStageItem::realOutputGuid, shownHere.safeId())},
                                 {masterLayer});

    EXPECT_EQ(OvProgramManager::masterFileRecords(root).size(), 2);
    EXPECT_EQ(manager->followMasterPrograms(root), 1);
    QStringList left;
    for (OvProgramFileItem *file : program->getAllFiles())
        left.append(file->guid());
    EXPECT_EQ(left, (QStringList{"{x}", "{y}"}));

    // Another pre-plan on the master's side: this stage keeps its files.
    OvDataPack other = root.child(QStringLiteral("Programs")).children().at(1);
    other.setValue(QStringLiteral("from"), createGuid());
    OvTest::LogCapture log;
    EXPECT_EQ(manager->followMasterPrograms(root), 0);
    EXPECT_EQ(program->getAllFiles().size(), 2);
    EXPECT_FALSE(log.linesContaining(QStringLiteral("shows another pre-plan")).isEmpty());
    // The files go before their media item.
    manager->removeProgram(program);
}

// The files the master has and this station lacks are made in their layers
// (a clone sharing the core of its twin here), a file whose layer is not
// here is not made, and each layer draws its files in the master's order.
TEST_F(OutputPreeditTest, AFollowingStationMakesTheMastersMissingFilesInTheMastersOrder)
{
    Following follow(*this, QStringLiteral("blue.mp4"), "0x0000ff");
    ASSERT_TRUE(follow.media->initialize());
    OvProgramItem *program = follow.program;
    OvProgramLayerItem *layer = follow.layer.get();
    const auto masterFile = [&](const char *guid, const QString &cloneId) {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(QLatin1String(guid), follow.media.get());
        record.cloneID = cloneId;
        OvDataPack file;
        file.setName(QStringLiteral("file"));
        record.toPack(file);
        return std::make_pair(record, file);
    };
    // Here: {a} and {b}, {a} a clone of id {c1}. The master: {m} (a clone of
    // {a}), then {b}, then {a}; and {lost} in a layer that is not here.
    for (const char *guid : {"{a}", "{b}"}) {
        auto made = masterFile(guid, QLatin1String(guid) == QLatin1String("{a}") ? QStringLiteral("{c1}")
                                                                                 : QStringLiteral("{nullptr_guid}"));
        ASSERT_TRUE(program->addProgFile(layer, OvProgramFileKinds::makeFile(made.first, follow.media.get(), nullptr), true));
    }
    for (const auto &[guid, clone] : {std::pair{"{m}", "{c1}"}, std::pair{"{b}", "{nullptr_guid}"},
                                      std::pair{"{a}", "{c1}"}})
        follow.masterLayer.appendChild(masterFile(guid, QString::fromLatin1(clone)).second);
    OvDataPack elsewhere;
    elsewhere.setName(QStringLiteral("layer"));
    elsewhere.setValue(QStringLiteral("guid"), createGuid());
    elsewhere.appendChild(masterFile("{lost}", QStringLiteral("{nullptr_guid}")).second);

    const OvDataPack root =
        masterRoot({programRecord(OvStageItem::realOutputGuid, follow.shownHere.safeId())}, {follow.masterLayer, elsewhere});

    EXPECT_EQ(manager->followMasterPrograms(root), 0) << "nothing to remove";
    QStringList order;
    for (const auto &file : layer->fileList())
        order.append(file->guid());
    EXPECT_EQ(order, (QStringList{"{m}", "{b}", "{a}"}));
    EXPECT_EQ(OvSafeObject::castGet<OvProgramFileItem>(QStringLiteral("{lost}")), nullptr);
    OvProgramFileItem *clone = OvSafeObject::castGet<OvProgramFileItem>(QStringLiteral("{m}"));
    OvProgramFileItem *twin = OvSafeObject::castGet<OvProgramFileItem>(QStringLiteral("{a}"));
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(twin, nullptr);
    if (twin->coreObj()) {
        EXPECT_EQ(clone->coreObj(), twin->coreObj()) << "the clone shares its twin's core";
    }
    manager->removeProgram(program);
}

namespace {

// This process as a station of the role.
struct RoleNetwork : OvSDNetwork
{
    explicit RoleNetwork(int role) : m_role(role) { install(this); }
    ~RoleNetwork() override { install(nullptr); }
    int localRole() const override { return m_role; }
    int m_role;
};

// Outputs that show the canvas left of x = 100.
struct LeftOutputs : OvStationOutputs
{
    LeftOutputs() { install(this); }
    ~LeftOutputs() override { install(nullptr); }
    bool showsPlacement(const PointRect &placement) const override { return placement.pt[0].x < 100; }
};

PointRect square(int x)
{
    PointRect rect;
    const double corners[4][2] = {{0, 0}, {50, 0}, {50, 50}, {0, 50}};
    for (int corner = 0; corner < 4; ++corner) {
        rect.pt[corner].x = x + corners[corner][0];
        rect.pt[corner].y = corners[corner][1];
    }
    return rect;
}

} // namespace

// A display station drops the master's files that none of its outputs
// shows (a station that is also something else keeps them), and a file the
// station keeps takes the master's settings where they differ.
TEST_F(OutputPreeditTest, AFollowingDisplayKeepsWhatItsOutputsShowWithTheMastersSettings)
{
    Following follow(*this, QStringLiteral("green.mp4"), "0x00ff00");
    ASSERT_TRUE(follow.media->initialize());
    LeftOutputs outputs;
    for (const auto &[guid, x] : {std::pair{"{left}", 0}, std::pair{"{right}", 500}}) {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(QLatin1String(guid), follow.media.get());
        record.position = square(x);
        ASSERT_TRUE(follow.program->addProgFile(follow.layer.get(),
                                                OvProgramFileKinds::makeFile(record, follow.media.get(), nullptr), true));
        record.name = QStringLiteral("renamed on the master");
        OvDataPack file;
        file.setName(QStringLiteral("file"));
        record.toPack(file);
        follow.masterLayer.appendChild(file);
    }
    const OvDataPack root =
        masterRoot({programRecord(OvStageItem::realOutputGuid, follow.shownHere.safeId())}, {follow.masterLayer});
    {
        RoleNetwork displayAndControl(16 | 1);
        EXPECT_EQ(manager->followMasterPrograms(root), 0) << "not only a display station";
    }
    RoleNetwork display(16);
    EXPECT_EQ(manager->followMasterPrograms(root), 1);
    const QList<OvProgramFileItem *> left = follow.program->getAllFiles();
    ASSERT_EQ(left.size(), 1);
    OvProgramFileItem *kept = left.first();
    EXPECT_EQ(kept->guid(), QStringLiteral("{left}"));
    EXPECT_EQ(kept->record().name, QStringLiteral("renamed on the master"));
    manager->removeProgram(follow.program);
}
