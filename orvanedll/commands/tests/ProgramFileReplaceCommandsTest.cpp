// Replacing placed files on the real player core: the new file comes right
// after the old one at its rectangle, at alpha 0 while the replacement
// fades; both rectangles start their cut with cut roles 1 and 2 while the
// old file plays on; without real mode the old file goes at once; a batch clones its
// second new file from the first (one core, one clone id) and ends with 1294
// and 1018; entries naming no layer make nothing.
#include "OvCommandsTestSupport.h"

#include "../../media/tests/CanvasReadBack.h"
#include "programs/tests/CoreStage.h"
#include "OvHostProgramRegistry.h"

#include "commands/ProgramFileBatchReplaceBegin.h"
#include "commands/ProgramFileBatchReplaceEnd.h"
#include "commands/ProgramFileReplaceBegin.h"
#include "commands/ProgramFileReplaceEnd.h"

#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvStages.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"

#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "support/OvBusRecorder.h"
#include "support/OvWaitUntil.h"

namespace ProgramFileReplaceCommandsTest {

using namespace CmdImpl::ProgramFile;

struct OneStage : OvStages
{
    OvStageItem *stage(const QString &guid) const override { return guid == OvStageItem::preeditGuid ? shown : nullptr; }
    OvStageItem *shown = nullptr;
};

struct ReplaceTest : MediaTest::CoreReadBackTest
{
    void SetUp() override
    {
        MediaTest::CoreReadBackTest::SetUp();
        if (!player)
            return;
        OvConfiger *settings = OvConfiger::instance();
        settings->setConfigValue(QStringLiteral("RealMode"), true);
        settings->setConfigValue(QStringLiteral("SwitchEffLen"), 500);
        settings->setConfigValue(QStringLiteral("RT_BatchReplacing"), false);
        manager = OvProgramManager::instance();
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
        stage = std::make_unique<ProgramTest::CoreStage>(player, 160, 90);
        stages.shown = stage.get();
        OvStages::install(&stages);
        red = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), colourClip(QStringLiteral("red.mp4"), "0xff0000", 4));
        green = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), colourClip(QStringLiteral("green.mp4"), "0x00ff00", 4));
        ASSERT_TRUE(red->initialize());
        ASSERT_TRUE(green->initialize());
        program = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("edited"), {}));
        ASSERT_TRUE(program->createProgCoreObj(player));
        program->open(stage.get(), true);
        layer = program->addLayer(createGuid(), QStringLiteral("layer"), 0);
    }
    void TearDown() override
    {
        if (!player)
            return;
        OvStages::install(nullptr);
        manager->removeProgram(program);
        stage.reset();
        for (const char *key : {"RealMode", "SwitchEffLen", "RT_BatchReplacing"})
            OvConfiger::instance()->removeConfigValue(QString::fromLatin1(key));
        MediaTest::CoreReadBackTest::TearDown();
    }
    OvProgramFileItem *place(OvMediaItemBase *media, OvProgramFileItem *sharing = nullptr)
    {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media);
        record.position = OvPointRectGeometry::rectAt(0, 0, 160, 90);
        auto file = OvProgramFileKinds::makeFile(record, media, sharing ? sharing->renderCore() : nullptr);
        EXPECT_TRUE(program->addProgFile(layer.get(), file, true));
        return file.get();
    }
    OvProgramFileItem *replaceBegin(OvProgramFileItem *old)
    {
        auto begin = std::make_shared<ReplaceBegin>(createGuid(), old ? old->guid() : QString(), layer->guid(), green.get(),
                                                    program->guid(), OvPointRectGeometry::rectAt(0, 0, 80, 45), false,
                                                    nullptr, true, false);
        EXPECT_TRUE(OvCMD::executeCommand(begin).executed);
        return begin->result();
    }
    static bool gone(const QString &guid) { return !OvSafeObject::castGet<OvProgramFileItem>(guid); }

    OvProgramManager *manager = nullptr;
    std::unique_ptr<ProgramTest::CoreStage> stage;
    OneStage stages;
    std::unique_ptr<OvFileMediaItem> red, green;
    OvProgramItem *program = nullptr;
    OvProgramItem::LayerPtr layer;
};

TEST_F(ReplaceTest, AFadingReplacementCutsBothRectanglesAndTheOldFileGoesAtItsEnd)
{
    OvProgramFileItem *old = place(red.get());
    OvProgramFileItem *other = place(red.get());
    const QString oldGuid = old->guid();
    // The core steps the cuts while it draws the playing program.
    program->play(0);
    OvBusRecorder bus{1259, 1274, 1018};
    OvProgramFileItem *made = replaceBegin(old);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(layer->indexOfFile(made), layer->indexOfFile(old) + 1) << "right after the old file";
    EXPECT_LT(layer->indexOfFile(made), layer->indexOfFile(other));
    ASSERT_NE(made->renderRect(), nullptr);
    EXPECT_EQ(made->renderRect()->switchEffector(RenderSwitchFadeInOut)->currentAlpha(), 0.0f) << "shows nothing yet";
    EXPECT_EQ(bus.ids.count(1259), 1);

    const QString madeGuid = made->guid();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<ReplaceEnd>(oldGuid, made, 0)).executed);
    EXPECT_EQ(int(made->renderRect()->info().switchFlag), 1);
    EXPECT_EQ(int(old->renderRect()->info().switchFlag), 2);
    EXPECT_TRUE(bus.ids.contains(1274));
    EXPECT_FALSE(gone(oldGuid)) << "the old file plays on until its cut is over";
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return bus.ids.contains(1018); }));
    ASSERT_FALSE(gone(madeGuid));
}

TEST_F(ReplaceTest, WithoutRealModeOrASwitchLengthNothingFades)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("SwitchEffLen"), 0);
    OvProgramFileItem *old = place(red.get());
    OvProgramFileItem *made = replaceBegin(old);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->renderRect()->switchEffector(RenderSwitchFadeInOut)->currentAlpha(), 1.0f) << "shows at once";

    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), false);
    const QString oldGuid = old->guid();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<ReplaceEnd>(oldGuid, made, 0)).executed);
    EXPECT_TRUE(gone(oldGuid)) << "the old file goes at once";
    EXPECT_EQ(int(made->renderRect()->info().switchFlag), 0);

    OvProgramFileItem *placed = replaceBegin(nullptr);
    ASSERT_NE(placed, nullptr) << "without an old file the new one is placed at the carried rectangle";
}

TEST_F(ReplaceTest, ABatchClonesItsSecondFileFromTheFirstAndEndsWithTheMessages)
{
    OvProgramFileItem *first = place(red.get());
    OvProgramFileItem *second = place(red.get(), first);
    QList<st_ProgramFileReplaceStru> entries;
    for (OvProgramFileItem *old : {first, second}) {
        st_ProgramFileReplaceStru entry;
        entry.fileID = old->guid();
        entry.newID = createGuid();
        entry.layerID = layer->guid();
        entry.prRect = old->record().position;
        entries.append(entry);
    }
    OvBusRecorder bus{1293, 1294, 1018};
    auto begin = std::make_shared<BatchReplaceBegin>(entries, green.get(), false, true, false, false, true);
    ASSERT_TRUE(CommandsTest::runAsReceived(begin, {QStringLiteral("127.0.0.1"), 2, true}));
    auto *madeFirst = OvSafeObject::castGet<OvProgramFileItem>(entries[0].newID);
    auto *madeSecond = OvSafeObject::castGet<OvProgramFileItem>(entries[1].newID);
    ASSERT_TRUE(madeFirst && madeSecond) << "the peer made both under the sender's GUIDs";
    EXPECT_EQ(madeSecond->renderCore(), madeFirst->renderCore()) << "one core";
    EXPECT_EQ(madeSecond->cloneID(), madeFirst->cloneID());
    EXPECT_NE(madeFirst->cloneID(), QStringLiteral("{nullptr_guid}"));
    EXPECT_EQ(bus.ids, QList<int>{1293});

    const QString firstGuid = first->guid(), secondGuid = second->guid();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<BatchReplaceEnd>(QStringList{firstGuid, secondGuid},
                                                                        QStringList{entries[0].newID, entries[1].newID},
                                                                        0, true))
                    .executed);
    EXPECT_TRUE(gone(firstGuid) && gone(secondGuid)) << "no cut: the old files go at once even in real mode";
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return bus.ids.contains(1018); })) << ::testing::PrintToString(bus.ids);
    EXPECT_EQ(bus.ids.mid(0, 3), (QList<int>{1293, 1294, 1018})) << "the end, then the program on output";

    // Entries whose layers are all unknown make nothing.
    bus.ids.clear();
    for (st_ProgramFileReplaceStru &entry : entries)
        entry.layerID = createGuid();
    auto none = std::make_shared<BatchReplaceBegin>(entries, green.get(), false, true, false, false, true);
    ASSERT_TRUE(OvCMD::executeCommand(none).executed);
    EXPECT_TRUE(none->result().isEmpty());
    EXPECT_EQ(bus.ids, (QList<int>{1293, 1294}));
}

} // namespace ProgramFileReplaceCommandsTest
