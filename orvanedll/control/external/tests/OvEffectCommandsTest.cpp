// The commands of the table that act on the current program, on files placed
// on the real stage of the real player core: the automatic zoom's frequency
// written as its period and read back from it, a frequency the getter
// already reports running no command, the switch reaching every file with
// the effect, and the step through the canvas files.
#include "commands/tests/CoreProgramFixture.h"

#include "control/external/OvExternalControlDatas.h"

#include "programs/OvProgramFileEffects.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageManager.h"

#include "support/OvBusRecorder.h"
#include "support/OvListedStages.h"

namespace {

constexpr int AutoScale = 21;

class EffectCommands : public CommandsTest::TwoClipTest
{
protected:
    void SetUp() override
    {
        TwoClipTest::SetUp();
        if (!player)
            return;
        registry->listed = {stage.get()};
        registry->current = stage.get();
        OvStageManager::instance()->setImplementation(registry);
    }
    void TearDown() override
    {
        OvStageManager::instance()->setImplementation({});
        TwoClipTest::TearDown();
    }
    bool addAutoScale(OvProgramFileItem *file, float period)
    {
        return OvProgramFileEffects::executeAddEffectOfType(file, AutoScale,
                                                           {RenderEffectParam(QStringLiteral("period"), period)});
    }
    static float periodOf(OvProgramFileItem *file)
    {
        OvRenderEffectObj *effect = file->renderRect() ? file->renderRect()->renderEffectObj(AutoScale) : nullptr;
        if (!effect)
            return -1;
        for (const RenderEffectParam &param : effect->getParams())
            if (param.name == QStringLiteral("period"))
                return param.value.toFloat();
        return -2;
    }
    static void set(int id, int value)
    {
        OvExternalControlDatas::instance()->setter(id)(ExternalControlID(id), value);
    }
    static int get(int id) { return OvExternalControlDatas::instance()->getter(id)(ExternalControlID(id)); }

    QSharedPointer<OvListedStages> registry = QSharedPointer<OvListedStages>::create();
};

TEST_F(EffectCommands, TheAutoZoomFrequencyIsWrittenAndReadAsItsPeriod)
{
    ASSERT_EQ(stage->currentProgram(), program.get());
    EXPECT_EQ(get(100017), -1) << "no file has the effect yet";
    ASSERT_TRUE(addAutoScale(files[0], 5500.0f));
    ASSERT_TRUE(addAutoScale(files[1], 0.0f));
    QCoreApplication::processEvents();
    EXPECT_EQ(get(100017), 0) << "a period of 5500 at the first file";
    set(100017, 10);
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(periodOf(files[0]), 4500.0f);
    EXPECT_FLOAT_EQ(periodOf(files[1]), 4500.0f) << "every file with the effect";
    EXPECT_EQ(get(100017), 10);
    OvBusRecorder bus({1298});
    set(100017, 10);
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(periodOf(files[0]), 4500.0f);
    EXPECT_TRUE(bus.ids.isEmpty()) << "the frequency already reported runs no command";
}

TEST_F(EffectCommands, APeriodOfZeroReadsAsFiftyFiveAndTheSwitchReachesEveryFile)
{
    ASSERT_TRUE(addAutoScale(files[0], 0.0f));
    ASSERT_TRUE(addAutoScale(files[1], 0.0f));
    QCoreApplication::processEvents();
    EXPECT_EQ(get(100017), 55);
    EXPECT_EQ(get(100018), 1);
    set(100018, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(get(100018), 0);
    OvRenderEffectObj *second = files[1]->renderRect()->renderEffectObj(AutoScale);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->getEffectEnabled());
}

} // namespace

namespace {

TEST_F(EffectCommands, StepsThroughTheCanvasFilesAndWrapsFromTheLastToTheFirst)
{
    OvProgramManager *programs = OvProgramManager::instance();
    programs->setCurrentFile(nullptr);
    set(100005, 0);
    EXPECT_EQ(programs->currentFile(), files[0]) << "nothing selected: the first";
    set(100005, 0);
    EXPECT_EQ(programs->currentFile(), files[1]);
    set(100005, 0);
    EXPECT_EQ(programs->currentFile(), files[0]) << "from the last to the first";
    programs->setCurrentFile(nullptr);
}

TEST_F(EffectCommands, TheSelectedFilesPlayPauseGetterAnswersForTheSelectionOnly)
{
    OvProgramManager *programs = OvProgramManager::instance();
    programs->setCurrentFile(nullptr);
    EXPECT_EQ(get(100006), -1) << "no selection";
    programs->setCurrentFile(files[0]);
    EXPECT_EQ(get(100006), files[0]->playState() == OvProgramFileItem::Playing ? 1 : 0);
    programs->setCurrentFile(nullptr);
}

} // namespace
