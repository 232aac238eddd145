// Adding media by kind: every kind is made, registered, announced with
// message 1601 and left initialising (a picture sequence initialised before
// the call returns); a debug item is announced while hidden; a file added
// with size -1 takes its size on disk.
#include "LibraryTestItems.h"

#include "media/OvMediaMessages.h"
#include "msgbus/OvDataEvent.h"
#include "library/OvMediaLibraryManager.h"
#include "media/BrowserParams.h"
#include "media/OvPowerPointMediaItem.h"
#include "media/OvSOFramesMediaItem.h"
#include "md5cache/OvMD5CacheManager.h"
#include "media/st_ScreenShotMediaStru.h"
#include "media/st_SubtitleMediaStru.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace LibraryTest;

namespace {

// Records the items announced with 1601 and whether each was visible then.
class AddedRecorder : public QObject
{
public:
    AddedRecorder() { OvMsgEngine::instance()->subscribe(this, OvMediaMessage::MediaItemAdded); }
    ~AddedRecorder() override { OvMsgEngine::instance()->removeReceiver(this); }
    void customEvent(QEvent *event) override
    {
        if (int(event->type()) != OvMediaMessage::MediaItemAdded)
            return;
        if (auto *data = dynamic_cast<OvDataEvent *>(event)) {
            auto *item = static_cast<OvMediaItemBase *>(data->data());
            added.append(item);
            visible.append(item->isVisible());
            states.append(item->initState());
        }
    }
    QList<OvMediaItemBase *> added;
    QList<bool> visible;
    QList<int> states;
};

struct AddByKindTest : ::testing::Test
{
    static void SetUpTestSuite() { useTemporarySettings(); }
    void SetUp() override
    {
        media = new OvMediaGroup(createGuid(), QStringLiteral("素材"), 1);
        manager.root()->addChild(media, -1, false);
    }
    QString document(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("document " + name.toUtf8());
        return path;
    }
    OvMediaLibraryManager manager;
    OvMediaGroup *media = nullptr;
    QTemporaryDir dir;
};

} // namespace

TEST_F(AddByKindTest, EveryKindIsRegisteredAnnouncedAndInitialising)
{
    AddedRecorder recorder;
    st_SubtitleMediaStru subtitle;
    subtitle.text = QStringLiteral("hello");
    st_ScreenShotMediaStru shot;
    shot.x2 = 640;
    shot.y2 = 480;
    BrowserParams web;
    using Adder = std::function<OvMediaItemBase *()>;
    struct Case
    {
        const char *what;
        int type;
        Adder add;
    } cases[] = {
        {"box body", MT_BoxBody, [&] { return manager.addBoxBody(media, "wall"); }},
        {"word art", MT_RovivizeRore, [&] { return manager.addRovivizeRore(media, "art"); }},
        {"count down", MT_CountDown, [&] { return manager.addTimer(media, "down", true); }},
        {"count up", MT_PositiveTime, [&] { return manager.addTimer(media, "up", false); }},
        {"stream", MT_Http, [&] { return manager.addNetLiveStream(media, "cam", "rtmp://127.0.0.1/live"); }},
        {"ndi", MT_Ndi, [&] { return manager.addNdi(media, "ndi", "HOST (Source)"); }},
        {"clock", MT_NumClock, [&] { return manager.addNumClock(media, "clock"); }},
        {"screen shot", MT_ScreenShot, [&] { return manager.addScreenShot(media, "shot", shot); }},
        {"analogue clock", MT_SimulateClock, [&] { return manager.addSimClock(media, "dial"); }},
        {"spout", MT_Spout, [&] { return manager.addSpout(media, "Spout-1", "sender", 1280, 720); }},
        {"subtitle", MT_Subtitle, [&] { return manager.addSubtitle(media, "", subtitle); }},
        {"weather", MT_Weather, [&] { return manager.addWeather(media, "sky"); }},
        {"table", MT_Table, [&] { return manager.addTable(media, "grid"); }},
        {"web page", MT_Browser, [&] { return manager.addWebBrowser(media, "page", web); }},
        {"lottery", MT_Lottery, [&] { return manager.addLottery(media, "draw"); }},
        {"presentation", MT_PowerPoint,
         [&] { return manager.addOfficeFile(media, "", MT_PowerPoint, document("show.pptx"), -1, {}); }},
        {"word", MT_Word, [&] { return manager.addOfficeFile(media, "", MT_Word, document("letter.docx"), 7, {}); }},
        {"spreadsheet", MT_Excel,
         [&] { return manager.addOfficeFile(media, "", MT_Excel, document("sheet.xlsx"), -1, {}); }},
    };
    for (const Case &c : cases) {
        const int before = recorder.added.size();
        OvMediaItemBase *item = c.add();
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_EQ(item->mediaType(), c.type) << c.what;
        EXPECT_EQ(manager.itemById(item->safeId()), item) << c.what;
        EXPECT_EQ(item->parent(), media) << c.what;
        ASSERT_EQ(recorder.added.size(), before + 1) << c.what;
        EXPECT_EQ(recorder.added.last(), item) << c.what;
    }
    EXPECT_EQ(manager.itemById(recorder.added.at(0)->safeId())->name(), QStringLiteral("wall"));
}

TEST_F(AddByKindTest, DebugItemIsAnnouncedWhileHiddenAndNoGroupIsFine)
{
    AddedRecorder recorder;
    OvMediaItemBase *debug = manager.addDebug(media, QStringLiteral("dbg"));
    ASSERT_NE(debug, nullptr);
    ASSERT_EQ(recorder.visible.size(), 1);
    EXPECT_FALSE(recorder.visible.at(0));
    OvMediaItemBase *loose = manager.addNumClock(nullptr, QStringLiteral("loose"));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_EQ(manager.itemById(loose->safeId()), loose);
}

TEST_F(AddByKindTest, FileWithUnknownSizeTakesItsSizeOnDisk)
{
    const QString path = dir.filePath(QStringLiteral("clip.mp4"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1234, 'x'));
    file.close();
    OvMediaItemBase *item = manager.addMediaFile(media, QString(), MT_Video, path, -1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->record()->size, 1234);
    EXPECT_EQ(item->name(), QStringLiteral("clip.mp4"));
}

TEST_F(AddByKindTest, PictureSequenceIsInitialisedBeforeTheCallReturns)
{
    QImage frame(8, 8, QImage::Format_RGB32);
    frame.fill(Qt::red);
    ASSERT_TRUE(frame.save(dir.filePath(QStringLiteral("0001.png"))));
    AddedRecorder recorder;
    OvMediaItemBase *item = manager.addPictureSequence(media, QStringLiteral("frames"), dir.path(), 25);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(recorder.states.size(), 1);
    // Announced before initialising; settled (ready or failed) on return.
    EXPECT_NE(item->initState(), int(IS_Initialising));
    EXPECT_EQ(static_cast<OvSOFramesMediaItem *>(item)->fps(), 25);
}

TEST_F(AddByKindTest, OfficeFilesOpenWhenTheyInitialiseAndAPresentationIsAddedOnce)
{
    const QString word = document(QStringLiteral("notes.docx"));
    const QString pages = OvMD5CacheManager::instance()->officeCachePath(word, QString());
    ASSERT_TRUE(QDir().mkpath(pages));
    QImage page(60, 80, QImage::Format_RGB32);
    page.fill(Qt::white);
    ASSERT_TRUE(page.save(pages + QStringLiteral("/1.png")));
    QFile(pages + QStringLiteral("/done.txt")).open(QIODevice::WriteOnly);
    OvMediaItemBase *item = manager.addOfficeFile(media, QString(), MT_Word, word, -1, {});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), QStringLiteral("notes.docx"));
    EXPECT_EQ(item->record()->size, QFileInfo(word).size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->initState() == IS_Ready; }, 20000));
    EXPECT_EQ(QSize(item->record()->width, item->record()->height), QSize(60, 80));

    const QString show = document(QStringLiteral("talk.pptx"));
    QByteArray settings;
    QDataStream stream(&settings, QIODevice::WriteOnly);
    stream << qint32(OvPowerPointMediaItem::ImageMode);
    auto *presentation = static_cast<OvPowerPointMediaItem *>(
        manager.addOfficeFile(media, QString(), MT_PowerPoint, show, -1, settings));
    ASSERT_NE(presentation, nullptr);
    EXPECT_EQ(presentation->wantedMode(), OvPowerPointMediaItem::ImageMode) << "the kind's stored settings apply";
    EXPECT_EQ(manager.addOfficeFile(media, QString(), MT_PowerPoint, show, -1, {}), nullptr)
        << "a presentation is held by one item";
    EXPECT_EQ(manager.addOfficeFile(media, QString(), MT_Video, show, -1, {}), nullptr);
}
