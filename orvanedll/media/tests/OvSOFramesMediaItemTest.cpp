// The picture-sequence item: duration from the frame count and the rate,
// the rate kept within 1..60 wherever it comes from, the folder check with
// its tips, opening on the folder and fresh cores after a change.
#include "MediaTestSupport.h"
#include "support/RecordingPlayer.h"

#include "media/OvMediaTypeRegistry.h"
#include "media/OvSOFramesMediaItem.h"

#include "interfaces/FileInfo.h"
#include "invoker/InvokerHelper.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

using namespace MediaTest;

namespace {

std::atomic<int> framesInFolder{0};

int countingReader(const wchar_t *, FILE_INFO *info)
{
    if (framesInFolder < 0)
        return -1;
    info->duration = framesInFolder;
    info->videoCount = 1;
    info->video[0].width = 320;
    info->video[0].height = 240;
    return 0;
}

class FolderLoader : public RecordingPlayerLoader
{
public:
    GetFileInfoFn fileInfoReader() override { return &countingReader; }
};

// A file item that takes a fresh core when asked.
class RenewingFileItem : public RecordingFileItem
{
public:
    using RecordingFileItem::RecordingFileItem;
    void renewCore() override { ++renewed; }
    int renewed = 0;
};

struct SequenceTest : PlayerLoaderTest<FolderLoader>
{
    void touch(const QString &name)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(SequenceTest, DurationIsFramesAtTheRate)
{
    struct Case
    {
        int frames;
        int fps;
        qint64 duration;
    } cases[] = {{90, 30, 3000}, {100, 30, 3333}, {60, 60, 1000}, {10, 0, 10000}, {120, 500, 2000}};
    for (const Case &c : cases) {
        framesInFolder = c.frames;
        OvSOFramesMediaItem item(QStringLiteral("{seq}"), dir.path(), c.fps);
        EXPECT_EQ(item.initState(), int(IS_Initialising));
        EXPECT_TRUE(item.initialize());
        EXPECT_EQ(item.record()->duration, c.duration) << c.frames << "@" << c.fps;
        EXPECT_EQ(item.initState(), int(IS_Ready));
        EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(320, 240));
    }
}

TEST_F(SequenceTest, UnreadableFolderFailsAsMissing)
{
    for (int frames : {0, -1}) {
        framesInFolder = frames;
        OvSOFramesMediaItem item(QStringLiteral("{seq}"), dir.path(), 25);
        EXPECT_FALSE(item.initialize());
        EXPECT_EQ(item.initState(), int(IS_Failed));
        EXPECT_EQ(item.sourceState(), int(SS_Missing));
    }
}

TEST_F(SequenceTest, FolderCheckTips)
{
    EXPECT_EQ(OvSOFramesMediaItem::folderProblem(QString()), QStringLiteral("路径不能为空"));
    EXPECT_EQ(OvSOFramesMediaItem::folderProblem(dir.filePath("none")), QStringLiteral("路径不存在或者路径非目录"));
    touch(QStringLiteral("notes.txt"));
    EXPECT_EQ(OvSOFramesMediaItem::folderProblem(dir.filePath("notes.txt")),
              QStringLiteral("路径不存在或者路径非目录"));
    EXPECT_EQ(OvSOFramesMediaItem::folderProblem(dir.path()),
              QStringLiteral("未发现支持的图片，当前仅支持bmp、jpg、png和tiff格式。"));
    // The tip names tiff, so the four-letter suffix is accepted.
    touch(QStringLiteral("0002.tiff"));
    EXPECT_EQ(OvSOFramesMediaItem::folderProblem(dir.path()), QString());
    touch(QStringLiteral("0001.png"));
    OvSOFramesMediaItem item(QStringLiteral("{seq}"), dir.path(), 30);
    EXPECT_EQ(item.firstPicture(), dir.filePath("0001.png"));
}

TEST_F(SequenceTest, ChangesRenewCoresAndKeepTheRateInRange)
{
    framesInFolder = 30;
    OvSOFramesMediaItem item(QStringLiteral("{seq}"), dir.path(), 24);
    RenewingFileItem shown(&item);
    ASSERT_EQ(loader.recorder.made.size(), 1);
    item.applySettings(dir.filePath("other"), 90);
    EXPECT_EQ(item.fps(), 60);
    EXPECT_EQ(item.folder(), dir.filePath("other"));
    EXPECT_EQ(item.safeId(), QStringLiteral("{seq}"));
    EXPECT_EQ(shown.renewed, 1);

    OvDataPack own;
    item.toPack(own);
    item.updateFromPack(throughXml(own));
    EXPECT_EQ(shown.renewed, 1);
    own.setValue(QStringLiteral("_iFps"), 0);
    item.updateFromPack(own);
    EXPECT_EQ(item.fps(), 1);
    EXPECT_EQ(shown.renewed, 2);
}

TEST_F(SequenceTest, MadeFromItsPackWithTheRateClamped)
{
    st_SOFramesMediaStru record;
    record.resourceid = QStringLiteral("{seq}");
    record.path = dir.path();
    record.name = QStringLiteral("loop");
    record._iFps = 12;
    OvDataPack pack;
    record.pack(pack);
    for (const StoredForm &form : storedForms) {
        std::unique_ptr<OvMediaItemBase> made(
            OvMediaTypeRegistry::instance()->createFromPack(MT_SequenceFrames, form.through(pack)));
        auto *item = dynamic_cast<OvSOFramesMediaItem *>(made.get());
        ASSERT_NE(item, nullptr) << form.name;
        EXPECT_EQ(item->fps(), 12) << form.name;
        EXPECT_EQ(item->folder(), dir.path()) << form.name;
        EXPECT_EQ(item->typeId(), QStringLiteral("ovmedia/sof"));
    }
    pack.setValue(QStringLiteral("_iFps"), -5);
    st_SOFramesMediaStru read;
    read.unpack(pack);
    EXPECT_EQ(read._iFps, 1);
}
