// A placed program file's frames on the real player core: its border frame
// (the sub-frame the canvas editor gives it in the stage's window) is shown
// only while its program is on the current stage, its canvas is highlighted
// in that window, it is not being switched out, its layer is visible and
// the time lies in its span; hiding the layer or clearing the program hides
// it. Under Xvfb the border and an office file's page label on its text
// mask are read back from the X server where the rectangles put them.
#include "StageTestSupport.h"
#include "StageWindowPicture.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvPointRectMapper.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "media/OvOfficeMedia.h"
#include "media/OvOfficePages.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramOfficeFileItem.h"
#include "programs/OvProgramSingleFile.h"
#include "support/OvCoreCanvas.h"
#include "support/OvMediaGenerators.h"
#include "support/OvXvfbChildRun.h"

#include "OvHostStageRegistry.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace OvPointRectGeometry;

namespace {

// The canvas editor's view: it shows the canvas unscaled.
class UnscaledView : public OvPointRectMapper
{
public:
    PointRect mapToView(const PointRect &rect) const override { return rect; }
    PointRect mapToCanvas(const PointRect &rect) const override { return rect; }
};

// Frames the file in the window as the canvas editor frames the media it
// edits: the editor becomes the rectangle's mapper, and the border goes
// into its window.
bool frameInEditor(OvProgramFileItem *file, OvRenderWindow *window, OvPointRectMapper *editor)
{
    OvRenderRectBase *rect = file->renderRect();
    if (!rect)
        return false;
    rect->info().mapper = editor;
    return rect->addSubFrame(OvRenderRectBase::Border, OvRenderRectFrame::defaultProperty(), window);
}

OvStageItem *makeRegistryStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

// A red clip of the seconds at 160x90; empty when ffmpeg failed.
QString redClip(const QString &path, int seconds)
{
    const bool made = MediaTest::makeMedia({"-f", "lavfi", "-i", QStringLiteral("color=c=red:s=160x90:r=25:d=%1").arg(seconds),
                                            "-c:v", "libx264", "-pix_fmt", "yuv420p", path});
    return made ? path : QString();
}

// Counts the frame announcements (1018) and keeps what they carried.
class FrameAnnouncements : public QObject
{
public:
    FrameAnnouncements() { OvMsgEngine::instance()->subscribe(this, OvProgramFileItem::MsgFrameShown); }
    ~FrameAnnouncements() override { OvMsgEngine::instance()->removeReceiver(this); }
    void customEvent(QEvent *) override { ++heard; }
    int heard = 0;
};

// An office document whose pages the test counts and whose core shows one
// picture file: what its file item adds (text mask, page label) is the
// item's own.
class PictureDocument : public OvOfficeMedia
{
public:
    PictureDocument(const QString &picture, int pages)
        : OvOfficeMedia(MT_PowerPoint, createGuid(), QStringLiteral("/docs/show.pptx")), m_picture(picture),
          m_pages(pages)
    {
    }
    ~PictureDocument() override
    {
        OvSafeObject::invalidate(this);
        releaseAllCores();
    }
    int pageCount() const override { return m_pages; }
    IOrvaneRenderObject *createCoreMedia(int) override
    {
        IOrvaneFile *file = nullptr;
        IVideoPlayerCOM *player = StageTest::RealBinding::player();
        return player && SUCCEEDED(player->CreateFile(&file)) ? file : nullptr;
    }
    long openCore(IOrvaneRenderObject *core) override
    {
        auto *file = dynamic_cast<IOrvaneFile *>(core);
        return file ? file->OpenFile(m_picture.toStdWString().c_str()) : 1;
    }
    bool deleteCoreMedia(IOrvaneRenderObject *core) override
    {
        if (auto *file = dynamic_cast<IOrvaneFile *>(core)) {
            file->Close();
            StageTest::RealBinding::player()->RemoveFile(file);
        }
        core->Release();
        return true;
    }
    void updateFromPack(const OvDataPack &) override {}

private:
    QString m_picture;
    int m_pages;
};

// The real output stage of the host's registry, current, drawn into a
// render window; one time-line program on it with one layer.
struct ProgramFileFrameTest : ::testing::Test
{
    void SetUp() override
    {
        if (!StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
        OvSetStageRegistry(new OvHostStageRegistry(makeRegistryStage));
        stage = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        ASSERT_NE(stage, nullptr);
        window = std::make_unique<OvRenderWindow>(nullptr);
        window->setName(QStringLiteral("Main"));
        window->resize(640, 360);
        stage->setPerformWindow(window.get());
        OvStageManager::instance()->setCurrentStage(stage);
        OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);
        program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("timed"));
        program->setFromPreplan(createGuid(), 1);
        ASSERT_TRUE(program->createProgCoreObj(StageTest::RealBinding::player()));
        program->open(stage, true);
        layer = program->addLayer(createGuid(), QStringLiteral("l"), 0);
    }
    void TearDown() override
    {
        if (program)
            program->close();
        program.reset();
        OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), false);
        OvStageManager::instance()->setImplementation({});
        window.reset();
    }
    OvRenderRectBase *showCanvas()
    {
        return StageTest::showCanvasInWindow(program->renderCanvas(), window.get(), QSize(640, 360));
    }
    // A file of the clip at 2 s to 5 s of the program, placed on the canvas
    // and given its border in the window as the canvas editor gives it.
    std::shared_ptr<OvProgramFileItem> placeFramed(OvMediaItemBase &media, const PointRect &at)
    {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &media);
        record.offsettime = 2000;
        record.playMode = 1;
        record.playtime = 3000;
        record.position = at;
        auto file = OvProgramFileKinds::makeFile(record, &media, nullptr);
        EXPECT_TRUE(program->addProgFile(layer.get(), file, true));
        EXPECT_TRUE(frameInEditor(file.get(), window.get(), &editor));
        return file;
    }
    void refreshAt(qint64 time, QObject *sender = nullptr)
    {
        // The time line asks with the program as sender.
        OvMsgEngine::instance()->sendMessage(sender ? sender : program.get(), OvProgramItem::MsgRefreshFrames, time,
                                             false);
    }
    bool frameShown(const std::shared_ptr<OvProgramFileItem> &file) const
    {
        return file->renderRect()->isFrameVisible(OvRenderRectBase::Border);
    }
    // A red clip's media item, which lives until the program closed.
    OvFileMediaItem &redMedia()
    {
        media = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), redClip(dir.filePath("red.mp4"), 6));
        EXPECT_TRUE(media->initialize());
        return *media;
    }

    QTemporaryDir dir;
    std::unique_ptr<OvFileMediaItem> media;
    UnscaledView editor;
    OvStageItem *stage = nullptr;
    std::unique_ptr<OvRenderWindow> window;
    std::unique_ptr<OvProgramItem> program;
    OvProgramItem::LayerPtr layer;
};

} // namespace

TEST_F(ProgramFileFrameTest, TheBorderShowsOnlyInsideTheFileOnTheCurrentStageAndAnnouncesEachChange)
{
    OvFileMediaItem &media = redMedia();
    auto file = placeFramed(media, rectAt(100, 50, 320, 180));
    ASSERT_NE(file->borderFrame(), nullptr);
    EXPECT_EQ(file->borderFrame()->info().destination, window.get());
    OvRenderRectBase *canvasInWindow = showCanvas();
    ASSERT_NE(canvasInWindow, nullptr);
    ASSERT_TRUE(program->renderCanvas()->isHighLightIn(window.get()));

    FrameAnnouncements listener;
    const int before = listener.heard;
    for (const auto &[time, inside] : {std::pair<qint64, bool>{1999, false}, {2000, true}, {3500, true},
                                       {5000, true}, {5001, false}}) {
        refreshAt(time);
        EXPECT_EQ(frameShown(file), inside) << "at " << time << " ms";
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(listener.heard - before, 3) << "one announcement per change (it starts shown)";
    // A refresh sent by another sender is not the program's time line.
    refreshAt(3000, &listener);
    EXPECT_FALSE(frameShown(file));

    // Each condition alone hides the frame.
    refreshAt(3000);
    ASSERT_TRUE(frameShown(file));
    canvasInWindow->setHighLight(false);
    refreshAt(3000);
    EXPECT_FALSE(frameShown(file)) << "the canvas is dimmed in the window";
    canvasInWindow->setHighLight(true);
    file->renderRect()->info().switchFlag = st_RenderRectInfo::SwitchOut;
    refreshAt(3000);
    EXPECT_FALSE(frameShown(file)) << "the file is being switched out";
    file->renderRect()->info().switchFlag = st_RenderRectInfo::SwitchNone;
    OvStageManager::instance()->setCurrentStage(OvStageManager::instance()->stage(OvStageItem::preeditGuid));
    refreshAt(3000);
    EXPECT_FALSE(frameShown(file)) << "another stage is current";
    OvStageManager::instance()->setCurrentStage(stage);
    refreshAt(3000);
    EXPECT_TRUE(frameShown(file));

    // Off "RealMode" the output stage's frames are left as they are.
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), false);
    refreshAt(1000);
    EXPECT_TRUE(frameShown(file));
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);

    // Showing or hiding the canvas in the window refreshes the frames at the
    // program's progress: its start, before the file's span.
    ASSERT_EQ(program->getProgress(), 0);
    program->renderCanvas()->setVisibleIn(window.get(), false);
    EXPECT_FALSE(frameShown(file));
}

TEST_F(ProgramFileFrameTest, HidingTheLayerHidesTheBordersAndShowingItBringsBackThoseInTheirSpan)
{
    OvFileMediaItem &media = redMedia();
    auto early = placeFramed(media, rectAt(0, 0, 160, 90));
    auto late = placeFramed(media, rectAt(200, 0, 160, 90));
    // The program stands at its start: the early file's span holds it.
    for (const auto &[file, offset] : {std::pair{early, qint64(0)}, std::pair{late, qint64(10000)}}) {
        PLAY_PROPERTY play = file->currentPlayProperty();
        play.offsettime = offset;
        file->setPlayProperty(play, false);
    }
    ASSERT_EQ(program->getProgress(), 0);

    layer->setVisible(false);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(frameShown(early));
    EXPECT_FALSE(frameShown(late));
    layer->setVisible(true);
    EXPECT_TRUE(frameShown(early)) << "inside its span at the progress";
    EXPECT_FALSE(frameShown(late)) << "its span starts at 10 s";
}

TEST_F(ProgramFileFrameTest, ClearingTheProgramHidesTheFramesOfTheFilesItKeeps)
{
    OvFileMediaItem &media = redMedia();
    auto lockedLayer = program->addLayer(createGuid(), QStringLiteral("locked"), 1);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &media);
    record.position = rectAt(0, 0, 160, 90);
    auto kept = OvProgramFileKinds::makeFile(record, &media, nullptr);
    ASSERT_TRUE(program->addProgFile(lockedLayer.get(), kept, true));
    ASSERT_TRUE(frameInEditor(kept.get(), window.get(), &editor));
    ASSERT_TRUE(frameShown(kept));
    lockedLayer->setLocked(true);

    EXPECT_EQ(program->clearContent(false, false), 0);
    ASSERT_EQ(lockedLayer->fileList().size(), 1u) << "a locked layer keeps its file";
    EXPECT_FALSE(kept->isRenderRectVisible());
    EXPECT_FALSE(frameShown(kept)) << "its border goes with its picture";
}

TEST_F(ProgramFileFrameTest, AnOfficeFileGetsItsTextMaskOnTheCanvasAndDrawsThePageWhenTheDocumentIsReady)
{
    const QString picture = dir.filePath(QStringLiteral("page.png"));
    QImage page(160, 90, QImage::Format_RGB32);
    page.fill(Qt::darkBlue);
    ASSERT_TRUE(page.save(picture));
    PictureDocument document(picture, 3);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &document);
    record.position = rectAt(40, 40, 320, 180);
    record.bOutputPage = true;
    record.iOutPutPixSize = 40;
    auto file = OvProgramFileKinds::makeFile(record, &document, nullptr);
    auto *office = dynamic_cast<OvProgramOfficeFileItem *>(file.get());
    ASSERT_NE(office, nullptr) << "made by the creator registered for the type";
    ASSERT_TRUE(program->addProgFile(layer.get(), file, true));

    OvRenderRectFrame *mask = file->renderRect()->subFrame(OvRenderRectBase::TextMask);
    ASSERT_NE(mask, nullptr) << "placing an office file gives it a text mask";
    EXPECT_EQ(mask->info().destination, program->renderCanvas());
    EXPECT_TRUE(StageTest::samePointRect(mask->info().dstRect, rectAt(40, 40, 320, 180)));
    EXPECT_EQ(mask->name(), QStringLiteral("#Frame#") + file->renderRect()->name() + QStringLiteral("_文本蒙层"));
    EXPECT_TRUE(mask->frameText(OvProgramOfficeFileItem::PageLabelId).isEmpty()) << "not before the document is ready";

    document.setInitState(IS_Ready);
    EXPECT_EQ(mask->frameText(OvProgramOfficeFileItem::PageLabelId), QStringLiteral("1/3"));
    static_cast<OvOfficePages &>(document).changePage(1);
    EXPECT_EQ(mask->frameText(OvProgramOfficeFileItem::PageLabelId), QStringLiteral("2/3")) << "a turn redraws it";

    // The border the editor gives it then carries nothing of the page.
    ASSERT_TRUE(frameInEditor(file.get(), window.get(), &editor));
    EXPECT_TRUE(file->borderFrame()->frameText(OvProgramOfficeFileItem::PageLabelId).isEmpty());

    // Both frames follow the file's rectangle; the mask hides with the
    // picture it labels, the border keeps its own visibility.
    OvRenderRectBase *rect = file->renderRect();
    rect->dstRect() = rectAt(100, 80, 200, 100);
    rect->rotate(30, true);
    EXPECT_TRUE(StageTest::samePointRect(mask->dstRect(), rect->dstRect()));
    EXPECT_TRUE(StageTest::samePointRect(file->borderFrame()->dstRect(), rect->dstRect())) << "the editor's view is unscaled";
    EXPECT_EQ(mask->angle(), 30.0f);
    EXPECT_EQ(file->borderFrame()->frameProperty().rotation, 30.0f) << "handed to the frame object";
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(StageTest::samePointRect(file->record().position, rect->dstRect())) << "the record follows (1451)";
    EXPECT_EQ(file->record().angle, 30.0f);
    file->setVisible(false);
    EXPECT_FALSE(mask->isVisible());
    EXPECT_TRUE(file->borderFrame()->isVisible());
    file->setVisible(true);
    EXPECT_TRUE(mask->isVisible());
    office->setOutputPage(false);
    EXPECT_EQ(file->borderFrame()->frameText(OvProgramOfficeFileItem::PageLabelId), QStringLiteral("2/3"));
    EXPECT_TRUE(mask->frameText(OvProgramOfficeFileItem::PageLabelId).isEmpty());
    program->close();   // before the document goes
}

namespace {

constexpr int kFramedViewWidth = 640;
constexpr int kFramedViewHeight = 360;
const QRgb kFramedBorderColour = qRgb(0x00, 0xff, 0xff);

bool colourNear(const QImage &picture, int x, int y, QRgb colour)
{
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            if (OvTest::nearColour(picture.pixel(x + dx, y + dy), colour))
                return true;
    return false;
}

// Pixels of the area that are not the clip's red: what is drawn over it.
int overRed(const QImage &picture, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += !OvTest::nearColour(picture.pixel(x, y), qRgb(255, 0, 0));
    return count;
}

// Light pixels in the area: the white text of a label.
int lightPixels(const QImage &picture, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(picture.pixel(x, y)) > 200;
    return count;
}

} // namespace

TEST(ProgramFileFrameWindow, APlacedFileShowsItsBorderAndAnOfficePageLabelOnARealXWindow)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QProcessEnvironment engine;
    engine.insert(QStringLiteral("OV_STAGE_RENDER_ENGINE"), QStringLiteral("3"));
    const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("ProgramFileFrameWindowChild.*"), 1024, 768, engine);
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

// Runs only inside the display the parent started.
TEST(ProgramFileFrameWindowChild, DISABLED_OnThisScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    IVideoPlayerCOM *player = StageTest::RealBinding::player();
    if (!player)
        GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
    QTemporaryDir dir;
    const QString clipPath = redClip(dir.filePath(QStringLiteral("red.mp4")), 20);
    OvFileMediaItem media(MT_Video, createGuid(), clipPath);
    ASSERT_TRUE(media.initialize());
    const QString picture = dir.filePath(QStringLiteral("page.png"));
    QImage page(160, 90, QImage::Format_RGB32);
    page.fill(QColor(0, 0, 160));
    ASSERT_TRUE(page.save(picture));
    PictureDocument document(picture, 3);

    QWidget widget;
    widget.setGeometry(40, 30, kFramedViewWidth, kFramedViewHeight);
    widget.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget.windowHandle() && widget.windowHandle()->isExposed(); }, 5000));
    OvRenderWindow window(&widget);
    window.setName(QStringLiteral("Main"));
    window.resize(kFramedViewWidth, kFramedViewHeight);

    OvStageItem stage(OvStageItem::realOutputGuid, QStringLiteral("Real"));
    stage.setPerformWindow(&window);
    OvConfiger::instance()->setConfigValue(QStringLiteral("ShowFPS"), true);
    OvProgramItem program(createGuid(), QStringLiteral("Framed"));
    ASSERT_TRUE(program.createProgCoreObj(player));
    program.open(&stage, true);
    OvCanvasItem *canvas = program.renderCanvas();
    ASSERT_NE(canvas, nullptr);
    auto layer = program.addLayer(createGuid(), QStringLiteral("layer 1"), 0);

    // A clip on the left, framed as the canvas editor frames it.
    st_ProgramFileInfoStru clipRecord = OvProgramSingleFile::newRecord(createGuid(), &media);
    clipRecord.position = rectAt(40, 60, 240, 160);
    auto clipFile = OvProgramFileKinds::makeFile(clipRecord, &media, nullptr);
    ASSERT_TRUE(program.addProgFile(layer.get(), clipFile, true));
    UnscaledView editor;
    ASSERT_TRUE(frameInEditor(clipFile.get(), &window, &editor));
    EXPECT_TRUE(StageTest::samePointRect(clipFile->borderFrame()->info().dstRect, rectAt(40, 60, 240, 160)));
    // An office page on the right showing its output page label.
    st_ProgramFileInfoStru pageRecord = OvProgramSingleFile::newRecord(createGuid(), &document);
    pageRecord.position = rectAt(340, 60, 240, 160);
    pageRecord.bOutputPage = true;
    pageRecord.iOutPutPixSize = 40;
    auto pageFile = OvProgramFileKinds::makeFile(pageRecord, &document, nullptr);
    ASSERT_TRUE(program.addProgFile(layer.get(), pageFile, true));
    document.setInitState(IS_Ready);
    OvRenderRectFrame *mask = pageFile->renderRect()->subFrame(OvRenderRectBase::TextMask);
    ASSERT_NE(mask, nullptr);
    ASSERT_EQ(mask->frameText(OvProgramOfficeFileItem::PageLabelId), QStringLiteral("1/3"));

    ASSERT_NE(StageTest::showCanvasInWindow(canvas, &window, QSize(kFramedViewWidth, kFramedViewHeight)), nullptr);
    ASSERT_EQ(program.play(0), S_OK);

    // The label box: the mask's bottom right corner.
    const QSize box = OvRenderRectFrame::textBox(QStringLiteral("1/3"), 40);
    const QRect labelArea(580 - box.width(), 220 - box.height(), box.width(), box.height());
    // "ShowFPS": the playing clip's border shows its frame rate in two
    // digits inside its bottom left corner.
    const QRect fpsArea(44, 190, 32, 26);
    QImage shot;
    const int y = 140;
    const bool drawn = QTest::qWaitFor([&] {
        shot = StageTest::windowPicture(widget, QSize(kFramedViewWidth, kFramedViewHeight));
        return !shot.isNull() && colourNear(shot, 40, y, kFramedBorderColour) && colourNear(shot, 280, y, kFramedBorderColour)
               && OvTest::nearColour(shot.pixel(160, 140), qRgb(255, 0, 0))
               && lightPixels(shot, labelArea) > 30 && overRed(shot, fpsArea) > 10;
    }, 30000);
    shot.save(QStringLiteral("/tmp/frames_border_textmask_window.png"));
    ASSERT_TRUE(drawn) << "no border at x 40 and 280, no clip, no page label or no frame rate";
    EXPECT_EQ(overRed(shot, fpsArea.translated(100, -100)), 0) << "the clip elsewhere is plain";
    EXPECT_TRUE(colourNear(shot, 160, 60, kFramedBorderColour)) << "the top edge";
    EXPECT_TRUE(colourNear(shot, 160, 220, kFramedBorderColour)) << "the bottom edge";
    EXPECT_FALSE(colourNear(shot, 340, y, kFramedBorderColour)) << "the office page has no border";
    const QRect otherCorner(340, 60, box.width(), box.height());
    EXPECT_EQ(lightPixels(shot, otherCorner), 0) << "the label sits at the bottom right only";
    program.close();
    OvConfiger::instance()->setConfigValue(QStringLiteral("ShowFPS"), false);
}
