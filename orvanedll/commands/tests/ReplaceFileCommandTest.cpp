// Replacing program files on one station with the lock-step off: the GUID
// map takes the clones of a file along when asked, the new files take the
// agreed GUIDs in the old ones' places and the old ones go, and a command
// without its media or with a malformed list changes nothing.
#include "OvCommandsTestSupport.h"

#include "commands/UserCommandReplaceFileW.h"

#include "media/OvEntranceMeidaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaManager.h"
#include "programs/OvBatchReplaceCommands.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/tests/ProgramTestMedia.h"

#include "safeobject/OvGuid.h"

using CmdImpl::UserCommand::ReplaceFileW;

namespace ReplaceFileTest {

struct ReplaceFixture : CommandsTest::SettingsTest
{
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The program has no player core here, so it never reports loaded.
        ReplaceFileW::loadedWaitMs = 300;
        // Nor is it one of the program manager's, where the content commands
        // look their targets up: the station's own batch replacement serves
        // (the replacement commands are tested on the real core).
        previousBatch = OvBatchReplaceCommands::instance();
        OvBatchReplaceCommands::install(&localBatch);
        layer = program.addLayer(createGuid(), QStringLiteral("L"), -1);
        for (const QString &clone : {QStringLiteral("{c1}"), QStringLiteral("{c1}"), QStringLiteral("{nullptr_guid}")}) {
            st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &media);
            record.cloneID = clone;
            auto file = OvProgramFileKinds::makeFile(record, &media, nullptr);
            layer->addFile(file);
            files << file->guid();
        }
    }
    void TearDown() override
    {
        ReplaceFileW::loadedWaitMs = 5000;
        OvBatchReplaceCommands::install(previousBatch);
        for (const auto &file : layer->fileList())
            layer->removeFile(file.get());
    }
    QStringList layerFiles() const
    {
        QStringList guids;
        for (const auto &file : layer->fileList())
            guids << file->guid();
        return guids;
    }

    OvBatchReplaceCommands localBatch;
    OvBatchReplaceCommands *previousBatch = nullptr;
    OvProgramItem program{createGuid(), QStringLiteral("P")};
    std::shared_ptr<OvProgramLayerItem> layer;
    ProgramTest::StandInMedia media{MT_Video, createGuid()};
    ProgramTest::StandInMedia replacement{MT_Video, createGuid()};
    QStringList files;
};

// The station's own batch replacement, noting whether it was asked to hand
// the play and end modes over.
struct ModesNotingBatch : OvBatchReplaceCommands
{
    QList<OvProgramFileItem *> batchReplaceBegin(const QList<st_ProgramFileReplaceStru> &records, OvMediaItemBase *media,
                                                 int mode, bool withClones, bool clonesIncluded, bool takeModes) override
    {
        modes.append(takeModes);
        return OvBatchReplaceCommands::batchReplaceBegin(records, media, mode, withClones, clonesIncluded, takeModes);
    }
    QList<bool> modes;
};

// A media manager whose media group is the test's.
struct OneGroupMedia : OvMediaManager
{
    OvMediaGroup *groupOfType(int groupType) const override { return groupType == 1 ? group : nullptr; }
    OvMediaGroup *group = nullptr;
};

TEST_F(ReplaceFixture, TheMapTakesTheClonesAlongOnlyWhenAsked)
{
    QStringList listed{files[0]};
    QMap<QString, QString> map;
    ReplaceFileW::collectFileGuidMap(listed, map, false);
    EXPECT_EQ(listed, QStringList{files[0]});
    EXPECT_EQ(map.keys(), QStringList{files[0]});

    map.clear();
    ReplaceFileW::collectFileGuidMap(listed, map, true);
    EXPECT_EQ(listed, (QStringList{files[0], files[1]})) << "the file with the same media and clone id";
    EXPECT_FALSE(map.contains(files[2]));
    EXPECT_NE(map.value(files[1]), map.value(files[0]));
}

TEST_F(ReplaceFixture, TheNewFilesTakeTheAgreedGuidsInTheOldOnesPlaces)
{
    QMap<QString, QString> map;
    const auto command = std::make_shared<ReplaceFileW>(QStringList{files[0]}, replacement.safeId(), map, false, false, false);
    ASSERT_TRUE(OvCMD::executeCommand(command).executed);
    const QString made = command->guidMap().value(files[0]);
    ASSERT_FALSE(made.isEmpty());
    const QStringList now = layerFiles();
    EXPECT_TRUE(now.contains(made)) << qPrintable(now.join(','));
    EXPECT_FALSE(now.contains(files[0])) << "the old file went once its replacement existed";
    EXPECT_TRUE(now.contains(files[1]) && now.contains(files[2]));
}

TEST_F(ReplaceFixture, WithoutItsMediaOrWithAMalformedListNothingChanges)
{
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<ReplaceFileW>(QStringList{files[0]}, createGuid(),
                                                                      QMap<QString, QString>(), false, false, false))
                    .executed);
    EXPECT_EQ(layerFiles(), files);
    OvDataPack pack =
        ReplaceFileW(QStringList{files[0]}, replacement.safeId(), {}, false, false, false).args().clone();
    pack.setValue(OvDataPack::positionalKey(0), 77);
    CommandsTest::runAsReceived(std::make_shared<ReplaceFileW>(pack), {QStringLiteral("127.0.0.3"), 2, true});
    EXPECT_EQ(layerFiles(), files);
}

TEST_F(ReplaceFixture, TheSettingToTakeOverPlayAndEndModesReachesTheReplacement)
{
    ModesNotingBatch batch;
    OvBatchReplaceCommands::install(&batch);
    for (const bool copyModes : {true, false}) {
        const QString file = layerFiles().first();
        ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<ReplaceFileW>(QStringList{file}, replacement.safeId(),
                                                                          QMap<QString, QString>(), false, false,
                                                                          copyModes))
                        .executed);
    }
    OvBatchReplaceCommands::install(&localBatch);
    EXPECT_EQ(batch.modes, (QList<bool>{true, false}));
}

TEST_F(ReplaceFixture, AFileWhoseCoreIsClosedIsReplacedInTheStateItStandsFor)
{
    OvProgramFileItem *closed = layer->fileList().at(0).get();
    closed->setPlayState(OvProgramFileItem::CloseOnAdd);
    closed->setSecondState(OvProgramFileItem::Playing);
    const ReplaceFileW command(QStringList{files[0], files[2]}, replacement.safeId(), {{files[0], QStringLiteral("{n0}")}},
                               false, false, false);
    EXPECT_EQ(command.playStates().value(QStringLiteral("{n0}")), int(OvProgramFileItem::Playing));
    EXPECT_EQ(command.playStates().value(QString()), int(OvProgramFileItem::Paused)) << "a file that plays as it is";
}

TEST_F(ReplaceFixture, AnEntranceItemPlacesItsInstanceMadeUnderTheCommandsGuid)
{
    OvMediaGroup group(createGuid(), QStringLiteral("media"), 1);
    OneGroupMedia manager;
    manager.group = &group;
    OvMediaManager::install(&manager);
    std::vector<std::unique_ptr<ProgramTest::StandInMedia>> made;
    st_EntryMeidaInfo info;
    info.targetType = MT_Video;
    std::unique_ptr<OvMediaItemBase> entrance(manager.createEntranceItem(
        info, nullptr, createGuid(), [&made](const QString &id, OvMediaGroup *into) -> OvMediaItemBase * {
            made.push_back(std::make_unique<ProgramTest::StandInMedia>(MT_Video, id));
            into->addChild(made.back().get(), -1, false);
            return made.back().get();
        }));
    ASSERT_NE(entrance, nullptr);

    const auto command = std::make_shared<ReplaceFileW>(QStringList{files[2]}, entrance->safeId(),
                                                        QMap<QString, QString>(), false, false, false);
    ASSERT_TRUE(OvCMD::executeCommand(command).executed);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front()->safeId(), command->instanceGuid());
    EXPECT_EQ(group.children(), (QList<OvMediaNode *>{made.front().get()}));
    auto *placed = OvSafeObject::castGet<OvProgramFileItem>(command->guidMap().value(files[2]));
    ASSERT_NE(placed, nullptr) << "the entrance's instance replaced nothing";
    EXPECT_EQ(placed->mediaItem(), made.front().get());

    for (const auto &file : layer->fileList())
        if (file->mediaItem() == made.front().get())
            layer->removeFile(file.get());
    group.removeChild(made.front().get(), false);
    OvMediaManager::install(nullptr);
}

} // namespace ReplaceFileTest
