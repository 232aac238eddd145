// Replacing program files on one station with the lock-step off: the GUID
// map takes the clones of a file along when asked, the new files take the
// agreed GUIDs in the old ones' places and the old ones go, and a command
// without its media or with a malformed list changes nothing.
#include "OvCommandsTestSupport.h"

#include "commands/UserCommandReplaceFileW.h"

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

} // namespace ReplaceFileTest
