// The program library's rows while their programs perform on the real
// player core's stages: which call buttons show on the stage of the work
// mode, the in-use picture, and revoke taking a sub-program off the stage
// through the remove-program command.
#include "ProgramLibraryTestSupport.h"

#include "../../../stage/tests/StageTestSupport.h"

#include "ui/programeditor/OvProgramListWidget.h"

#include "commands/OvUserCallerImpl.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "widgets/OvToolButton.h"

#include "OvHostProgramRegistry.h"
#include "OvHostStageRegistry.h"

#include <QLabel>

using namespace ProgramLibraryTest;

namespace {

struct ProgramLibStageTest : PageTest
{
    void SetUp() override
    {
        PageTest::SetUp();
        if (!StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core";
        OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);
        OvSetStageRegistry(new OvHostStageRegistry(
            [](const QString &id, const QString &name) { return OvCreateStage(&id, &name); }));
        OvProgramManager *manager = OvProgramManager::instance();
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
        facade = std::make_unique<OvUserCallerImpl>();
        real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        OvStageManager::instance()->setCurrentStage(real);
    }
    void TearDown() override
    {
        for (auto &program : programs)
            if (OvProgramManager::instance()->registry())
                OvProgramManager::instance()->registry()->forgetProgram(program.get());
        programs.clear();
        OvProgramManager::instance()->setRegistry(nullptr);
        facade.reset();
        OvStageManager::instance()->setImplementation({});
        PageTest::TearDown();
    }
    // A program of the pre-plan performing on the stage, as an opening
    // leaves it.
    OvProgramItem *perform(OvPrePlanMediaItem *prePlan, OvStageItem *on)
    {
        auto program = std::make_unique<OvProgramItem>(createGuid(), prePlan->name());
        program->setFromPreplan(prePlan->safeId(), prePlan->dataType());
        EXPECT_TRUE(program->createProgCoreObj(StageTest::RealBinding::player()));
        program->open(on, true);
        OvProgramManager::instance()->registry()->adoptProgram(program.get());
        programs.push_back(std::move(program));
        runPosted();
        return programs.back().get();
    }
    static QString shown(OvProgreamListDispItem *row)
    {
        QStringList buttons;
        for (OvToolButton *button : {row->callButton(), row->insertButton(), row->revokeButton()})
            if (button->isVisibleTo(row))
                buttons << button->objectName() + (button->isEnabled() ? QString() : QStringLiteral("(off)"));
        return buttons.join(QLatin1Char(' '));
    }

    std::unique_ptr<OvUserCallerImpl> facade;
    std::vector<std::unique_ptr<OvProgramItem>> programs;
    OvStageItem *real = nullptr;
};

} // namespace

TEST_F(ProgramLibStageTest, OnTheStageTheButtonsFollowTheDataAndInvokeTypes)
{
    OvPrePlanMediaItem *called = program(QStringLiteral("called"), first, PPDT_Program, PPIT_MainProgram);
    OvPrePlanMediaItem *inserted = program(QStringLiteral("inserted"), first, PPDT_Program, PPIT_Insert);
    OvPrePlanMediaItem *sub = program(QStringLiteral("sub"), first, PPDT_SubProgram, PPIT_Insert);
    showFolders();
    for (OvPrePlanMediaItem *item : {called, inserted, sub})
        perform(item, real);
    EXPECT_EQ(shown(row(called)), QStringLiteral("push"));
    EXPECT_EQ(shown(row(inserted)), QStringLiteral("insert(off)"));
    EXPECT_EQ(shown(row(sub)), QStringLiteral("revoke"));
    EXPECT_FALSE(row(called)->useFlagLabel()->property("picture").toString().isEmpty());

    // In pre-edit the real stage is not the stage of the work mode.
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), false);
    OvProgramListWidget::WorkModeChanged(false);
    EXPECT_EQ(shown(row(sub)), QStringLiteral("insert"));
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);
}

TEST_F(ProgramLibStageTest, RevokeTakesTheSubProgramOffTheStage)
{
    OvPrePlanMediaItem *sub = program(QStringLiteral("sub"), first, PPDT_SubProgram, PPIT_MainProgram);
    showFolders();
    OvProgramItem *performing = perform(sub, real);
    ASSERT_EQ(performing->performStage(), real);
    ASSERT_EQ(shown(row(sub)), QStringLiteral("revoke"));
    row(sub)->revokeButton()->click();
    runPosted();
    EXPECT_FALSE(real->programsInStage().contains(performing));
    EXPECT_EQ(sub->findForStage(real, true), nullptr);
    EXPECT_EQ(shown(row(sub)), QStringLiteral("push"));
}
