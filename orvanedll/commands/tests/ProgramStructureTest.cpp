// Program structure commands on programs of the real stage: clearing with
// locked files kept and counted afresh each run, the duration and swap
// announcements, a swap refused when a program went, and the point time of
// a playing program.
#include "CoreProgramFixture.h"

#include "OvHostProgramRegistry.h"

#include "commands/ProgramClearProgram.h"
#include "commands/ProgramSetDuration.h"
#include "commands/ProgramSwapProgram.h"

#include "programs/OvProgramManager.h"

#include "command/OvCommandManager.h"
#include "support/OvBusRecorder.h"

using namespace CommandsTest;

namespace {

using StructureTest = TwoClipTest;
namespace PG = CmdImpl::Program;

int keptBy(const OvCMD::CommandPtr &command)
{
    const std::any result = OvCMD::executeCommand(command).result;
    const int *kept = std::any_cast<int>(&result);
    return kept ? *kept : -1;
}

} // namespace

TEST_F(StructureTest, ClearingKeepsAndCountsTheLockedFilesAndEachRunCountsAfresh)
{
    files[0]->setLocked(true, false);
    files[1]->setLocked(true, false);
    auto loose = program->addLayer(createGuid(), QStringLiteral("loose"), 2);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media[1].get());
    auto unlocked = OvProgramFileKinds::makeFile(record, media[1].get(), nullptr);
    ASSERT_TRUE(program->addProgFile(loose.get(), unlocked, true));
    const QString unlockedGuid = unlocked->guid();
    unlocked.reset();

    auto clear = std::make_shared<PG::ClearProgram>(QStringList{program->guid(), createGuid()}, false);
    EXPECT_EQ(keptBy(clear), 2);
    EXPECT_EQ(OvSafeObject::castGet<OvProgramFileItem>(unlockedGuid), nullptr) << "the unlocked file stayed";
    EXPECT_EQ(program->fileCount(), 2);
    EXPECT_EQ(keptBy(clear), 2) << "a second run counts again from 0";

    EXPECT_EQ(keptBy(std::make_shared<PG::ClearProgram>(QStringList{program->guid()}, true)), 0);
    EXPECT_TRUE(program->getLayers().isEmpty());
    files[0] = files[1] = nullptr;
}

TEST_F(StructureTest, ADurationAndASwapAreAnnouncedAndASwapWithAProgramGoneIsRefused)
{
    OvBusRecorder bus({PG::SetDuration::MsgDurationSet, PG::SwapProgram::MsgProgramsSwapped});
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PG::SetDuration>(program.get(), 90000)).executed);
    EXPECT_EQ(program->duration(), 90000);
    EXPECT_EQ(bus.ids, QList<int>{PG::SetDuration::MsgDurationSet});
    EXPECT_EQ(bus.pointers.value(0), program.get());

    OvProgramManager *manager = OvProgramManager::instance();
    manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
    auto other = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("Other"));
    manager->enlist(program.get());
    manager->enlist(other.get());
    bus.ids.clear();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PG::SwapProgram>(program.get(), other.get())).executed);
    EXPECT_EQ(bus.ids, QList<int>{PG::SwapProgram::MsgProgramsSwapped});

    auto swap = std::make_shared<PG::SwapProgram>(program.get(), other.get());
    manager->discharge(other.get());
    other.reset();
    bus.ids.clear();
    EXPECT_FALSE(OvCMD::executeCommand(swap).executed);
    EXPECT_TRUE(bus.ids.isEmpty());
    manager->discharge(program.get());
    manager->setRegistry(nullptr);
}

TEST_F(StructureTest, APointTimeBeforeTheStartPausesAPlayingProgramAtZero)
{
    program->setDuration(8000);
    ASSERT_EQ(program->play(0), S_OK);
    ASSERT_TRUE(program->isProgramPlaying());
    OvContentArgWriter args;
    args.pointer(program.get()).integer(-5);
    const OvCMD::CommandPtr point = OvCMD::createCommand(415, args.pack());
    ASSERT_TRUE(point && OvCMD::executeCommand(point).executed);
    EXPECT_FALSE(program->isProgramPlaying());
    EXPECT_EQ(program->getProgramInfo().runtime_progress, 0);
}
