// The facade's add-media operations: one posted add command each, built
// from copies of the arguments; the item exists once the command has run.
#include "MediaLibraryWidgetsTestSupport.h"

#include "commands/MediaAddFile.h"
#include "commands/OvUserCallerImpl.h"

using namespace MediaLibraryWidgetsTest;

TEST_F(LibraryTest, AddingThreeFilesPostsOneAddFileInOrder)
{
    const QStringList paths{file("one.mp4"), file("two.mp4"), file("three.png")};
    const QStringList ids{createGuid(), createGuid(), createGuid()};
    QList<OvCMD::CommandPtr> posted;
    OvUserCallerImpl *facade = OvUserCallerImpl::instance();
    facade->setPostObserver([&posted](const OvCMD::CommandPtr &command) { posted.append(command); });
    facade->addFiles(media->safeId(), paths, ids);
    facade->setPostObserver({});
    ASSERT_EQ(posted.size(), 1);
    auto *add = dynamic_cast<CmdImpl::Media::AddFile *>(posted.first().get());
    ASSERT_TRUE(add);
    EXPECT_EQ(add->paths(), paths);
    EXPECT_EQ(add->ids(), ids);
    EXPECT_EQ(add->index(), -1);
    runPosted();
    for (const QString &id : ids)
        EXPECT_TRUE(manager.itemById(id)) << id.toStdString();
}

TEST_F(LibraryTest, AutomaticPictureOptimisationGivesTheCommandsOwnResult)
{
    RecordedCommand optimise(261);
    const std::any result = OvUserCallerImpl::instance()->setImageAutoOptimize(1, 3840, 2160);
    ASSERT_EQ(optimise.packs.size(), 1);
    EXPECT_EQ(optimise.packs.at(0).value("_key0").toInt(), 1);
    EXPECT_EQ(optimise.packs.at(0).value("_key1").toInt(), 3840);
    EXPECT_EQ(optimise.packs.at(0).value("_key2").toInt(), 2160);
    EXPECT_EQ(optimise.runs, 1);
    const int *value = std::any_cast<int>(&result);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, 261);
}
