// Renewing program files' core objects on the real player core: the file
// gets a new core of its media, keeps its play property, and its clones in
// the same program move to the new core while a copy in another program
// keeps the old one; a file without a clone id leaves other files alone;
// the batch form does the same for a list and stops at a GUID that names no
// file.
#include "CoreProgramFixture.h"

#include "OvHostProgramRegistry.h"

#include "commands/OvCoreRenewal.h"
#include "commands/ProgramFileBatchReplaceNewCore.h"

#include "programs/OvProgramManager.h"

#include "command/OvCommandManager.h"
#include "support/OvScopedSetting.h"

#include <memory>

using namespace CommandsTest;

namespace {

// This rig has no player binding to report a new core's play state, so a
// renewal's wait for it always runs to its end: a short one tells the same.
struct RenewalTest : TwoClipTest
{
    void SetUp() override
    {
        TwoClipTest::SetUp();
        shortWait = std::make_unique<OvScopedSetting>(OvCoreRenewal::openWait.key(), 1000);
    }
    void TearDown() override
    {
        shortWait.reset();
        TwoClipTest::TearDown();
    }
    std::unique_ptr<OvScopedSetting> shortWait;
};
namespace RN = CmdImpl::ProgramFile;

OvProgramSingleFile *single(OvProgramFileItem *file)
{
    return dynamic_cast<OvProgramSingleFile *>(file);
}

bool renewOne(const QString &guid)
{
    OvDataPack args;
    args.setValue(QStringLiteral("_key0"), guid);
    const OvCMD::CommandPtr command = OvCMD::createCommand(530, args);
    return command && OvCMD::executeCommand(command).executed;
}

} // namespace

TEST_F(RenewalTest, AFileTakesANewCoreKeepsItsTimingAndItsClonesInTheProgramFollow)
{
    OvProgramManager *manager = OvProgramManager::instance();
    manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
    OvProgramSingleFile *file = single(files[0]);
    ASSERT_NE(file, nullptr);
    OvProgramFileItem *clone = file->cloneWithMedia(file->pack().clone(), files[1]->layer(), true,
                                                    QStringLiteral("invalid"));
    ASSERT_NE(clone, nullptr);
    // A copy in another program on the same core, with the same clone id.
    OvProgramItem other(createGuid(), QStringLiteral("Other"));
    auto layer = other.addLayer(createGuid(), QStringLiteral("l"), 0);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media[0].get());
    record.cloneID = file->cloneID();
    auto elsewhere = std::make_shared<OvProgramSingleFile>(record, media[0].get(), file->core());
    layer->addFile(elsewhere);
    IOrvaneRenderObject *old = file->core();
    ASSERT_EQ(single(clone)->core(), old);
    ASSERT_EQ(elsewhere->core(), old);
    PLAY_PROPERTY timing = file->currentPlayProperty();
    timing.starttime = 400;
    timing.endtime = 2400;
    file->setPlayProperty(timing, false);

    ASSERT_TRUE(renewOne(file->guid()));
    ASSERT_NE(file->core(), nullptr);
    EXPECT_NE(file->core(), old);
    EXPECT_EQ(single(clone)->core(), file->core()) << "the clone in the program follows";
    EXPECT_EQ(elsewhere->core(), old) << "the copy in another program keeps its core";
    // This rig has no player binding to report the new core's play state:
    // the renewal restores the timing once its bounded wait ends.
    EXPECT_EQ(file->currentPlayProperty().starttime, 400);
    layer->removeFile(elsewhere.get());
    manager->setRegistry(nullptr);
}

TEST_F(RenewalTest, AFileWithoutACloneIdLeavesTheOtherUsersOfItsCoreAlone)
{
    OvProgramSingleFile *file = single(files[0]);
    ASSERT_EQ(file->cloneID(), OvProgramFileItem::noClone);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media[0].get());
    auto sharer = OvProgramFileKinds::makeFile(record, media[0].get(), file->core());
    ASSERT_TRUE(program->addProgFile(files[1]->layer(), sharer, true));
    IOrvaneRenderObject *old = file->core();
    ASSERT_TRUE(renewOne(file->guid()));
    EXPECT_NE(file->core(), old);
    EXPECT_EQ(single(sharer.get())->core(), old);
    files[1]->layer()->removeFile(sharer.get());
}

TEST_F(RenewalTest, TheBatchRenewsInOrderAndStopsAtAGuidThatNamesNoFile)
{
    IOrvaneRenderObject *first = single(files[0])->core();
    IOrvaneRenderObject *second = single(files[1])->core();
    ASSERT_TRUE(OvCMD::executeCommand(
                    std::make_shared<RN::BatchReplaceNewCore>(QStringList{files[0]->guid(), createGuid(), files[1]->guid()}))
                    .executed);
    EXPECT_NE(single(files[0])->core(), first);
    EXPECT_EQ(single(files[1])->core(), second) << "the list ended at the unknown GUID";

    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<RN::BatchReplaceNewCore>(QStringList{files[1]->guid()})).executed);
    EXPECT_NE(single(files[1])->core(), second);
    EXPECT_TRUE(OvCMD::executeCommand(std::make_shared<RN::BatchReplaceNewCore>(QStringList{})).executed);
}
