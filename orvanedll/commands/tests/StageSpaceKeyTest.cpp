// The Space key on the real stage: in real mode it plays the output
// stages when their first program is paused and pauses them when it plays,
// through the stage play control with the pre-edit cores renewed; the key
// is registered as "Space" and runs the toggle; with no program on the
// stage it does nothing.
#include "CoreProgramFixture.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvStageSpaceKey.h"
#include "commands/UserCommandStagePlayControl.h"

#include "shell/OvShortCutManager.h"

#include <QWidget>

using namespace CommandsTest;
using CmdImpl::UserCommand::StagePlayControl;

namespace {

struct SpaceKeyTest : RegisteredTwoClipTest
{
    void SetUp() override
    {
        RegisteredTwoClipTest::SetUp();
        settings()->setConfigValue(QStringLiteral("RealMode"), true);
    }
    static std::shared_ptr<StagePlayControl> toggle()
    {
        return std::dynamic_pointer_cast<StagePlayControl>(OvStageSpaceKey::toggleCommand());
    }
};

} // namespace

TEST_F(SpaceKeyTest, SpacePlaysAPausedOutputAndPausesAPlayingOne)
{
    const auto play = toggle();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->operation(), StagePlayControl::Play);
    EXPECT_EQ(play->stageGuids(), (QStringList{CmdImpl::GlobalCtrl::RealStageGuid, CmdImpl::GlobalCtrl::W6RealStageGuid}));
    EXPECT_TRUE(play->args().value(QStringLiteral("_key2")).toBool()) << "the pre-edit cores are renewed first";

    OvShortCutManager manager;
    QWidget window;
    manager.setReceiver(&window);
    // Space acts while a project is open.
    manager.setContextSource([] {
        OvShortCutManager::Context open;
        open.projectPresent = true;
        return open;
    });
    OvStageSpaceKey::registerShortcut(&manager);
    ASSERT_TRUE(manager.isKeyRegistered(QKeySequence(Qt::Key_Space)));
    const int from = settled(0);
    ASSERT_TRUE(manager.activate(QStringLiteral("Space")));
    EXPECT_TRUE(advances(0, from)) << "the output plays";
    EXPECT_TRUE(program->isProgramPlaying());

    const auto pause = toggle();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->operation(), StagePlayControl::Pause);
    OvStageSpaceKey::toggle();
    const int held = settled(0);
    QThread::msleep(300);
    EXPECT_EQ(settled(0), held) << "the output holds its frame";
}

TEST_F(SpaceKeyTest, InPreeditModeWithoutAPreeditProgramSpaceDoesNothing)
{
    settings()->setConfigValue(QStringLiteral("RealMode"), false);
    EXPECT_EQ(OvStageSpaceKey::toggleCommand(), nullptr);
}
