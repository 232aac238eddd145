// KV pictures: safe file and item names, which files count as KV picture
// files, and the clean-up once nothing uses a picture, which deletes only
// such files, whatever path a loaded pack claims.
#include "LibraryTestItems.h"
#include "PrePlanTestSupport.h"

#include "library/OvKvPictures.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvImageMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramFileItem.h"
#include "stage/OvRenderRectManager.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/IOrvaneRenderItem.h"

#include "support/OvQtPrinters.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

PointRect rectOf(double width, double height)
{
    return PointRect{{{0, 0}, {width, 0}, {width, height}, {0, height}}};
}

bool writePicture(const QString &path)
{
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    return picture.save(path, "JPG");
}

struct KvPicturesTest : ::testing::Test
{
    static void SetUpTestSuite() { useTemporarySettings(); }

    OvMediaLibraryManager manager;
    OvMediaGroup *media = nullptr;
    OpenProject project;
    QTemporaryDir elsewhere;

    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        media = new OvMediaGroup(createGuid(), QStringLiteral("素材"), 1);
        manager.root()->addChild(media, -1, false);
        ASSERT_TRUE(QDir().mkpath(OvKvPictures::folder()));
        OvProjectImages::install(&project);
    }
    void TearDown() override { OvProjectImages::install(nullptr); }

    // A picture item as a loaded library pack makes it, with the stored path.
    OvMediaItemBase *loadPicture(const QString &path)
    {
        st_MediaInfoStru record;
        record.resourceid = createGuid();
        record.path = path;
        record.name = QStringLiteral("p.jpg");
        OvDataPack pack;
        record.pack(pack);
        std::shared_ptr<OvMediaItemBase> item(OvImageMediaItem::createFromPack(pack));
        EXPECT_TRUE(manager.addItem(media, item));
        OvKvPictures::installIdleAction(item.get(), path);
        return item.get();
    }

    // The last user leaves: the item is idle and removes itself.
    bool letGo(OvMediaItemBase *item)
    {
        MediaTestUser user;
        item->addUser(&user);
        return letGoLast(item, &user);
    }
    bool letGoLast(OvMediaItemBase *item, MediaTestUser *user)
    {
        const QString guid = item->safeId();
        item->removeUser(user);
        return waitFor([&] { return !manager.itemById(guid); });
    }
};

} // namespace

TEST_F(KvPicturesTest, FileNamesStayOneComponentOfTheFolderAndItemNamesEndInJpg)
{
    const QString guid = createGuid();
    struct Case
    {
        const char *mediaName;
        const char *fileStem;
    } files[] = {
        {"clip.mp4", "KV[clip.mp4]"},
        {"../../victim", "KV[.._.._victim]"},
        {"a/b\\c:d*e?f\"g<h>i|j", "KV[a_b_c_d_e_f_g_h_i_j]"},
        {"line\nbreak", "KV[line_break]"},
    };
    for (const Case &test : files) {
        const QString name = OvKvPictures::fileName(QString::fromUtf8(test.mediaName), guid);
        EXPECT_EQ(name, QString::fromUtf8(test.fileStem) + guid + QStringLiteral(".jpg"));
        const QFileInfo inFolder(OvKvPictures::folder() + QStringLiteral("/") + name);
        EXPECT_EQ(inFolder.absolutePath(), QDir(OvKvPictures::folder()).absolutePath()) << test.mediaName;
    }
    EXPECT_EQ(OvKvPictures::fileName(QString(200, QChar('x')), guid).size(), 4 + 100 + 38 + 4) << "long names are cut";

    struct NameCase
    {
        const char *mediaName;
        const char *itemName;
    } names[] = {{"clip.mp4", "clip.jpg"}, {"a.b.mov", "a.b.jpg"}, {"camera", "camera.jpg"}, {"直播.flv", "直播.jpg"}};
    for (const NameCase &test : names)
        EXPECT_EQ(OvKvPictures::itemName(QString::fromUtf8(test.mediaName)), QString::fromUtf8(test.itemName));
}

TEST_F(KvPicturesTest, OnlyRegularFilesDirectlyInTheFolderWithAKvNameCount)
{
    const QString kvName = OvKvPictures::fileName(QStringLiteral("clip"), createGuid());
    const QString inFolder = OvKvPictures::folder() + QStringLiteral("/") + kvName;
    const QString outside = elsewhere.filePath(kvName);
    const QString otherName = OvKvPictures::folder() + QStringLiteral("/holiday.jpg");
    const QString link = OvKvPictures::folder() + QStringLiteral("/") + OvKvPictures::fileName(QStringLiteral("l"), createGuid());
    const QString folderNamedLikeOne = OvKvPictures::folder() + QStringLiteral("/") +
                                       OvKvPictures::fileName(QStringLiteral("d"), createGuid());
    const QString subFolder = OvKvPictures::folder() + QStringLiteral("/sub");
    const QString below = subFolder + QStringLiteral("/") + kvName;
    ASSERT_TRUE(writePicture(inFolder) && writePicture(outside) && writePicture(otherName));
    ASSERT_TRUE(QFile::link(outside, link));
    ASSERT_TRUE(QDir().mkpath(folderNamedLikeOne) && QDir().mkpath(subFolder) && writePicture(below));

    struct Case
    {
        QString path;
        bool counts;
    } cases[] = {
        {inFolder, true},
        {OvKvPictures::folder() + QStringLiteral("/sub/../") + kvName, true},
        {outside, false},
        {otherName, false},
        {link, false},
        {folderNamedLikeOne, false},
        {below, false},
        {OvKvPictures::folder() + QStringLiteral("/missing.jpg"), false},
    };
    for (const Case &test : cases)
        EXPECT_EQ(OvKvPictures::isKvPictureFile(test.path), test.counts) << test.path.toStdString();
    for (const QString &made : {inFolder, otherName, link})
        QFile::remove(made);
    QDir(folderNamedLikeOne).removeRecursively();
    QDir(subFolder).removeRecursively();
}

TEST_F(KvPicturesTest, AnIdlePictureGoesAndDeletesOnlyAKvPictureFile)
{
    const QString own = OvKvPictures::folder() + QStringLiteral("/") +
                        OvKvPictures::fileName(QStringLiteral("clip"), createGuid());
    ASSERT_TRUE(writePicture(own));
    ASSERT_TRUE(letGo(loadPicture(own)));
    EXPECT_FALSE(QFile::exists(own)) << "its own file goes with it";

    // Packs are outside input: a crafted one may name any file.
    const QString victim = elsewhere.filePath(OvKvPictures::fileName(QStringLiteral("x"), createGuid()));
    const QString escaping = OvKvPictures::folder() + QStringLiteral("/../escaped.jpg");
    ASSERT_TRUE(writePicture(victim) && writePicture(escaping));
    for (const QString &path : {victim, escaping}) {
        ASSERT_TRUE(letGo(loadPicture(path))) << path.toStdString();
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString() << " is left in place";
    }
    QFile::remove(escaping);
}

TEST_F(KvPicturesTest, AnIdlePictureReadAtThatMomentGoesOnceFreeAndItsFileOnlyWithIt)
{
    const QString own = OvKvPictures::folder() + QStringLiteral("/") +
                        OvKvPictures::fileName(QStringLiteral("clip"), createGuid());
    ASSERT_TRUE(writePicture(own));
    OvMediaItemBase *item = loadPicture(own);
    item->lockForRead();  // a check of its file reads it as it becomes idle
    bool fileKeptWhileItStayed = false;
    QTimer::singleShot(300, [&] {
        fileKeptWhileItStayed = QFile::exists(own);
        item->unlock();
    });
    ASSERT_TRUE(letGo(item));
    EXPECT_TRUE(fileKeptWhileItStayed) << "the file stays while its item does";
    EXPECT_FALSE(QFile::exists(own)) << "and goes with it";
}

TEST_F(KvPicturesTest, WithoutAnOpenProjectNoFileIsDeleted)
{
    OvProjectImages::install(nullptr);
    const QString own = OvKvPictures::folder() + QStringLiteral("/") +
                        OvKvPictures::fileName(QStringLiteral("clip"), createGuid());
    ASSERT_TRUE(writePicture(own));
    ASSERT_TRUE(letGo(loadPicture(own)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(own));
    QFile::remove(own);
}

TEST_F(KvPicturesTest, TheRealPlayerCoreCapturesALiveSourceIntoAHiddenPictureThatGoesWithItsLastUser)
{
    QString error;
    IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player(&error);
    if (!player)
        GTEST_SKIP() << "no player core: " << qPrintable(error);
    RealPlayer loader;
    OvVideoPlayerLoader::install(&loader);
    auto clip = makeItem(MT_Video, QStringLiteral("clip.mp4"));
    ASSERT_TRUE(manager.addItem(media, clip));

    // The program file shows the clip's core file object through the render
    // rectangle it owns, as a program on a stage places it.
    IOrvaneFile *core = nullptr;
    ASSERT_EQ(player->CreateFile(&core), S_OK);
    st_ProgramFileInfoStru record;
    record.guid = createGuid();
    record.resourceid = clip->safeId();
    record.type = MT_Video;
    OvProgramFileItem file(record);
    st_RenderRectInfo info;
    info.owner = &file;
    info.source = core;
    info.srcRect = rectOf(320, 180);
    info.dstRect = rectOf(320, 180);
    info.sourceWidth = 320;
    info.sourceHeight = 180;
    ASSERT_NE(OvRenderRectManager::instance()->addRenderRect(info), nullptr);
    IOrvaneRenderItem *shown = file.renderItem();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(waitFor([shown] {
        IOrvaneRenderObject *source = nullptr;
        shown->GetRect(&source, nullptr, nullptr, nullptr);
        return source != nullptr;
    })) << "the render thread takes the source";

    // The call returns at once and the picture comes on the main thread
    // afterwards; twice, each a picture of its own.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        OvMediaItemBase *picture = nullptr;
        int told = 0;
        ASSERT_TRUE(OvKvPictures::createAsync(&file, [&](OvMediaItemBase *taken) {
            picture = taken;
            ++told;
        }));
        EXPECT_EQ(told, 0) << "nothing comes before the call returns";
        ASSERT_TRUE(waitFor([&] { return told > 0; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(told, 1);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->name(), QStringLiteral("clip.jpg"));
        EXPECT_EQ(picture->mediaType(), int(MT_Picture));
        auto *group = dynamic_cast<OvMediaGroup *>(picture->parent());
        ASSERT_TRUE(group);
        EXPECT_EQ(group->safeId(), OvKvPictures::groupId);
        EXPECT_FALSE(group->isVisible());
        const QString path = picture->path();
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("KV[clip.mp4]{"))) << path.toStdString();
        EXPECT_EQ(QImage(path).size(), QSize(320, 180)) << "a JPEG of the rectangle's size";
        EXPECT_TRUE(OvKvPictures::isKvPictureFile(path));

        MediaTestUser first;
        MediaTestUser second;
        picture->addUser(&first);
        picture->addUser(&second);
        picture->removeUser(&first);
        QCoreApplication::processEvents();
        EXPECT_TRUE(manager.itemById(picture->safeId())) << "still used";
        ASSERT_TRUE(letGoLast(picture, &second));
        EXPECT_FALSE(QFile::exists(path));
    }

    file.removeRect();
    EXPECT_FALSE(OvKvPictures::createAsync(&file, [](OvMediaItemBase *) { ADD_FAILURE() << "nothing shown, nothing asked, nothing told"; }));
    core->Release();
    OvVideoPlayerLoader::install(nullptr);
}
