// Sending the pre-edit stage out, the program side: the output's programs
// are marked leaving, every pre-edit program gets a new output program from
// one clone per pre-plan, the pre-edit name becomes the real-time one, and
// programs without their pre-plan are skipped with a warning.
#include "../../media/tests/CanvasReadBack.h"
#include "programs/OvStageItem.h"
#include "OvHostProgramRegistry.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSource.h"
#include "programs/OvStages.h"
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
