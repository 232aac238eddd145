// Placing media in programs on the real stage: Add under the issuing
// station's GUID (its result, its full-precision rectangle, independent
// play, the border of programs that are not main programs, playing on a
// playing output), Clone from the source or, where the source is gone, a
// fresh file with the clone id given, Remove with the main file handed on,
// MoveLayer refused for a layer that went, Copy under a new GUID that every
// station keeps, and Reload's reopening.
#include "CoreProgramFixture.h"

#include "OvHostProgramRegistry.h"

#include "commands/ProgramFileAdd.h"
#include "commands/ProgramFileClone.h"
#include "commands/ProgramFileCopy.h"
#include "commands/ProgramFileMoveLayer.h"
#include "commands/ProgramFilePlayPause.h"
#include "commands/ProgramFileReload.h"
#include "commands/ProgramFileRemove.h"

#include "programs/OvProgramManager.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandManager.h"
#include "support/OvBusRecorder.h"

#include <QElapsedTimer>

using namespace CommandsTest;

namespace {

namespace PL = CmdImpl::ProgramFile;

struct PlacingTest : TwoClipTest
{
    void SetUp() override
    {
        OvProgramManager::instance()->setRegistry(
            std::make_shared<OvHostProgramRegistry>(OvProgramManager::instance()->classMaker()));
        TwoClipTest::SetUp();
    }
    void TearDown() override
    {
        TwoClipTest::TearDown();
        OvProgramManager::instance()->setRegistry(nullptr);
    }
    OvProgramLayerItem *layerOf(int clip) { return files[clip]->layer(); }
    OvProgramFileItem *added(const OvCMD::CommandPtr &command)
    {
        const std::any result = OvCMD::executeCommand(command).result;
        OvProgramFileItem *const *file = std::any_cast<OvProgramFileItem *>(&result);
        return file ? *file : nullptr;
    }
};

const PointRect fractional = OvPointRectGeometry::rectAt(0.25, 0.5, kClipWidth - 0.75, kClipHeight);

} // namespace

TEST_F(PlacingTest, AddMakesTheFileUnderTheGivenGuidAtTheExactRectangleAndReturnsIt)
{
    const QString guid = createGuid();
    auto add = std::make_shared<PL::Add>(guid, media[0]->safeId(), layerOf(0)->guid(), fractional, 0, true);
    EXPECT_EQ(add->args().valueText(QStringLiteral("_key3")), PL::Add::exactRectText(fractional));
    EXPECT_TRUE(add->args().valueText(QStringLiteral("_key3")).contains(QStringLiteral("0.25")));
    EXPECT_FALSE(add->args().value(QStringLiteral("_key6")).toBool()) << "the program is not playing";
    OvBusRecorder bus({1299});
    OvProgramFileItem *file = added(add);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->guid(), guid);
    EXPECT_EQ(OvSafeObject::castGet<OvProgramFileItem>(guid), file);
    EXPECT_TRUE(file->record().bIndependentPlay);
    EXPECT_EQ(bus.ids, QList<int>{1299});
    // Not a main program: the file has a border, disabled.
    ASSERT_NE(file->renderRect(), nullptr);
    OvRenderEffectObj *border = file->renderRect()->renderEffectObj(10);
    ASSERT_NE(border, nullptr);
    EXPECT_FALSE(border->getEffectEnabled());
}

TEST_F(PlacingTest, AFileAddedToAMainProgramHasNoBorderAndOnAPlayingOutputItPlays)
{
    program->setFromPreplan(createGuid(), 1);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PL::PlayPause>(files[1]->guid(), true, 0)).executed);
    program->setProgramPlaying(true);
    // On the first clip's place, which is paused and so holds its frame.
    auto add = std::make_shared<PL::Add>(createGuid(), media[0]->safeId(), layerOf(0)->guid(),
                                         OvPointRectGeometry::rectAt(0, 0, kClipWidth, kClipHeight), 0, false);
    EXPECT_TRUE(add->args().value(QStringLiteral("_key6")).toBool());
    OvProgramFileItem *file = added(add);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->renderRect()->renderEffectObj(10), nullptr);
    EXPECT_FALSE(file->record().bIndependentPlay);
    EXPECT_TRUE(advances(0, -1)) << "the new file does not play";
}

TEST_F(PlacingTest, ACloneSharesTheSourcesCoreAtARoundedRectangle)
{
    const QString guid = createGuid();
    auto clone = std::make_shared<PL::Clone>(guid, files[0]->guid(), media[0]->safeId(), fractional, true,
                                             layerOf(1)->guid(), QStringLiteral("invalid"));
    EXPECT_EQ(clone->args().valueText(QStringLiteral("_key3")), pointRectToText(fractional));
    EXPECT_FALSE(clone->args().valueText(QStringLiteral("_key3")).contains(QLatin1Char('.')));
    OvProgramFileItem *made = added(clone);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->guid(), guid);
    EXPECT_EQ(made->renderCore(), files[0]->renderCore());
    EXPECT_NE(files[0]->cloneID(), OvProgramFileItem::noClone);
    EXPECT_EQ(made->cloneID(), files[0]->cloneID());
    EXPECT_EQ(made->layer(), layerOf(1));
}

TEST_F(PlacingTest, WhereTheSourceIsGoneACloneIsAFreshFileWithTheCloneIdAsGiven)
{
    PL::Clone sent(createGuid(), createGuid(), media[1]->safeId(), fractional, true, layerOf(0)->guid(),
                   QStringLiteral("invalid"));
    const QString guid = sent.args().valueText(QStringLiteral("_key0"));
    const OvCMD::CommandPtr rebuilt = OvCMD::createCommand(PL::Clone::typeId, sent.args().clone());
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(added(rebuilt), nullptr) << "a fresh file is no clone result";
    OvProgramFileItem *fresh = OvSafeObject::castGet<OvProgramFileItem>(guid);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->cloneID(), QStringLiteral("invalid"));
    EXPECT_NE(fresh->renderCore(), files[1]->renderCore());
}

TEST_F(PlacingTest, ACloneOfAnUnknownSourceThatTakesItsRectangleFromItWritesEveryKeyAndIsRefused)
{
    auto clone = std::make_shared<PL::Clone>(createGuid(), createGuid(), media[0]->safeId(), layerOf(0)->guid(), true,
                                             QStringLiteral("invalid"));
    for (int key = 0; key < 7; ++key)
        EXPECT_TRUE(clone->args().contains(OvDataPack::positionalKey(key))) << key;
    const int before = program->fileCount();
    EXPECT_FALSE(OvCMD::executeCommand(clone).executed);
    EXPECT_EQ(program->fileCount(), before);
}

TEST_F(PlacingTest, RemovingTheMainFileMakesTheFirstRemainingOneTheMainFile)
{
    files[1]->setMainFile(true, true);
    ASSERT_TRUE(files[1]->record().mainfile);
    OvProgramFileItem *first = files[0];
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PL::Remove>(files[1]->guid())).executed);
    files[1] = nullptr;
    EXPECT_EQ(program->fileCount(), 1);
    EXPECT_TRUE(first->record().mainfile);

    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PL::Remove>(first->guid())).executed);
    files[0] = nullptr;
    EXPECT_EQ(program->fileCount(), 0);
    EXPECT_TRUE(OvCMD::executeCommand(std::make_shared<PL::Remove>(createGuid())).executed) << "a gone file: nothing";
}

TEST_F(PlacingTest, AMoveToALayerThatWentIsRefusedOnEveryStation)
{
    OvBusRecorder bus({PL::MoveLayer::MsgFileMoved});
    auto spare = program->addLayer(createGuid(), QStringLiteral("spare"), -1);
    auto move = std::make_shared<PL::MoveLayer>(files[0], spare.get());
    const OvDataPack sent = move->args().clone();
    ASSERT_TRUE(OvCMD::executeCommand(move).executed);
    EXPECT_EQ(files[0]->layer(), spare.get());
    EXPECT_EQ(bus.ids, QList<int>{PL::MoveLayer::MsgFileMoved});

    auto back = std::make_shared<PL::MoveLayer>(files[0], layerOf(1));
    program->deleteLayer(layerOf(1));
    files[1] = nullptr;
    EXPECT_FALSE(OvCMD::executeCommand(back).executed);
    EXPECT_EQ(files[0]->layer(), spare.get());
    EXPECT_FALSE(OvCMD::executeCommand(OvCMD::createCommand(PL::MoveLayer::typeId, back->args().clone())).executed);
    (void)sent;
}

TEST_F(PlacingTest, APastedFileGetsANewGuidThatThePeersKeep)
{
    OvDataPack copied = files[0]->pack().clone();
    PL::Copy paste(layerOf(1), copied);
    const QString pasted = paste.itemGuid();
    EXPECT_NE(pasted, files[0]->guid());
    EXPECT_EQ(copied.valueText(QStringLiteral("guid")), files[0]->guid()) << "the copied pack is left alone";
    const OvCMD::CommandPtr rebuilt = OvCMD::createCommand(PL::Copy::typeId, paste.args().clone());
    ASSERT_TRUE(rebuilt) << "a paste is built on every station";
    ASSERT_TRUE(OvCMD::executeCommand(rebuilt).executed);
    OvProgramFileItem *made = OvSafeObject::castGet<OvProgramFileItem>(pasted);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->layer(), layerOf(1));
    EXPECT_EQ(files[0]->guid(), copied.valueText(QStringLiteral("guid")));
}

TEST_F(PlacingTest, AReloadReopensTheCoreAfterHalfASecond)
{
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PL::Reload>(files[0]->guid())).executed);
    EXPECT_GE(timer.elapsed(), 500);
    EXPECT_NE(files[0]->coreObj(), nullptr);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PL::PlayPause>(files[0]->guid(), true, 0)).executed);
    EXPECT_TRUE(advances(0, -1)) << "the reopened core does not play";
}

TEST_F(PlacingTest, AFileAddedToThePreeditProgramIsCreatedPaused)
{
    CorePreeditStage preeditStage(player);
    OvProgramItem preedit(createGuid(), QStringLiteral("Preedit"));
    ASSERT_TRUE(preedit.createProgCoreObj(player));
    preedit.open(&preeditStage, true);
    ASSERT_TRUE(preedit.isPreedit());
    preedit.play(0);
    const auto layer = preedit.addLayer(createGuid(), QStringLiteral("l"), 0);
    auto add = std::make_shared<PL::Add>(createGuid(), media[0]->safeId(), layer->guid(),
                                         OvPointRectGeometry::rectAt(0, 0, kClipWidth, kClipHeight), 0, false);
    EXPECT_FALSE(add->args().value(QStringLiteral("_key6")).toBool()) << "a pre-edit program's file is paused";
    OvProgramFileItem *file = added(add);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->program(), &preedit);
    preedit.close();
}
