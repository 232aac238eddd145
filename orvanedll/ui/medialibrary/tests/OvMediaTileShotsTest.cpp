// Pictures of a grid of tiles (video, audio, office, special, picture,
// damaged file, pre-plan on the output with shortcut "F5", loop end and
// sound off, main KV with its key) in Chinese and English on screens of
// 1024 x 768 and 1920 x 1080, written beside the build for a person to look
// at. Each language and size runs in a child of this program on its own
// Xvfb display, since the preview reads the language once per process; the
// test checks what a machine can: every tile shows its name, the damaged
// file its picture and the pre-plan its marks.
#include "MediaTileTestSupport.h"


#include "shell/OvFileIniManager.h"
#include "shell/OvShellHelpers.h"

#include "support/OvXvfbChildRun.h"
#include "support/OvWaitUntil.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTranslator>

using namespace MediaTileTest;

namespace OvMediaTileShotsTest {

struct ShotCase
{
    const char *language;
    int width, height;
};

class TileShots : public ::testing::TestWithParam<ShotCase>
{
};

TEST_P(TileShots, EveryKindOfTileIsDrawnWhole)
{
    const ShotCase c = GetParam();
    QProcessEnvironment env;
    env.insert(QStringLiteral("OV_TILE_SHOT"), QStringLiteral("%1-%2x%3").arg(QLatin1String(c.language)).arg(c.width).arg(c.height));
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("TileShotsOnDisplay.DISABLED_Grid"), c.width, c.height, env);
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
    EXPECT_TRUE(run.output.contains(QStringLiteral("[       OK ] TileShotsOnDisplay.DISABLED_Grid"))) << qPrintable(run.output);
}

INSTANTIATE_TEST_SUITE_P(Screens, TileShots,
                         ::testing::Values(ShotCase{"zh", 1024, 768}, ShotCase{"zh", 1920, 1080},
                                           ShotCase{"en", 1024, 768}, ShotCase{"en", 1920, 1080}));

struct TileShotsOnDisplay : TileTest
{
    void SetUp() override
    {
        TileTest::SetUp();
        MiniAVPlayerWidget::playerOptions().videoOutput = QStringLiteral("libmpv");
        MiniAVPlayerWidget::playerOptions().audioOutput = QStringLiteral("null");
    }
    OvMediaPlayerWidget *place(OvMediaItemBase *item, const QSize &size)
    {
        OvMediaPlayerWidget *tile = tileFor(item);
        tile->setFixedSize(size);
        const int perRow = qMax(1, (view.width() - 8) / (size.width() + 8));
        const int index = tiles.size();
        tile->move(8 + (index % perRow) * (size.width() + 8), 8 + (index / perRow) * (size.height() + 8));
        tiles.append(tile);
        return tile;
    }
    QList<OvMediaPlayerWidget *> tiles;
};

TEST_F(TileShotsOnDisplay, DISABLED_Grid)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    const QString shot = qEnvironmentVariable("OV_TILE_SHOT");
    ASSERT_FALSE(shot.isEmpty());
    const bool english = shot.startsWith(QLatin1String("en"));
    QTranslator library, toolkit;
    if (english) {
        const QString folder = OvTest::buildDir() + QStringLiteral("/bin/Language/en");
        ASSERT_TRUE(library.load(folder + QStringLiteral("/orvanedll.qm")));
        ASSERT_TRUE(toolkit.load(folder + QStringLiteral("/ovuilib.qm")));
        QCoreApplication::installTranslator(&library);
        QCoreApplication::installTranslator(&toolkit);
        OvFileIniManager::setValue(QStringLiteral("Language"), QStringLiteral("en"));
    }
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The grid's large tiles on a wide screen, its middle ones on a small one.
    const QSize tileSize = screen.width() >= 1920 ? QSize(185, 150) : QSize(138, 112);
    view.setGeometry(0, 0, screen.width(), screen.height() / 2);

    CoreMediaInfo info;
    const QString clip = shortClip();
    ASSERT_FALSE(clip.isEmpty());
    QPixmap frame(QSize(320, 180));
    frame.fill(QColor(40, 90, 160));
    OvMediaItemBase *video = mediaFile(QStringLiteral("宣传片 promo"), MT_Video, clip);
    video->setThumbnail(frame, true);
    place(video, tileSize);
    place(mediaFile(QStringLiteral("背景音乐"), MT_Audio, clip), tileSize);
    place(manager.addOfficeFile(media, QStringLiteral("汇报"), MT_PowerPoint, file(QStringLiteral("汇报.pptx")), 16, {}),
          tileSize);
    place(manager.addNumClock(media, QStringLiteral("数字时钟")), tileSize);
    place(manager.addPicture(media, QStringLiteral("海报"), file(QStringLiteral("海报.png")), 16), tileSize);
    OvMediaPlayerWidget *damaged =
        place(mediaFile(QStringLiteral("损坏的文件"), MT_Video, file(QStringLiteral("broken.mp4"), 8192)), tileSize);
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("开场预案"));
    cue->setShortcut(QStringLiteral("F5"));
    manager.setRealPrePlan(cue);
    OvMediaPlayerWidget *cueTile = place(cue, tileSize);
    cueTile->setPrePlanNumber(1);
    OvPrePlanMediaItem *kv = prePlan(QStringLiteral("主KV"), PPCT_MainKV);
    kv->setKvShortcut(0);
    place(kv, tileSize)->setPrePlanNumber(2);
    settle();
    for (OvMediaItemBase *item : {video})
        item->setInitState(IS_Ready);

    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    damaged->onProgressSeeked(500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return damaged->preview()->openFailed(); }, 15000));
    OvTest::turnEventsFor(300);
    const QImage picture = view.grab().toImage();
    ASSERT_TRUE(picture.save(OvTest::buildDir() + QStringLiteral("/medialibrary-tiles-%1.png").arg(shot)));

    for (OvMediaPlayerWidget *tile : tiles) {
        const QRect name = tile->partRect(QStringLiteral("label_filename_2"));
        const QString text = tile->bar()[OvMediaTileBar::Name].text;
        EXPECT_FALSE(name.isEmpty()) << qPrintable(text);
        const QString shown = elideText(text, tile->font(), name.width());
        EXPECT_FALSE(shown.isEmpty()) << qPrintable(text) << " width " << name.width();
        EXPECT_LE(tile->fontMetrics().horizontalAdvance(shown), name.width()) << qPrintable(text);
    }
    // The damaged picture is painted in place of the video.
    EXPECT_FALSE(damaged->preview()->renderer());
    // The pre-plan's marks: the output mark at the top right, the loop mark
    // at the top left, the shortcut key at the bottom left.
    const QImage marks = cueTile->preview()->grab().toImage();
    EXPECT_GT(QColor(marks.pixel(marks.width() - 10, 4)).red(), 150);
    int brightest = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            brightest = qMax(brightest, QColor(marks.pixel(x, y)).lightness());
    EXPECT_GT(brightest, 200) << "the loop mark";
    EXPECT_NE(QColor(marks.pixel(4, marks.height() - 4)), QColor(marks.pixel(marks.width() / 2, marks.height() - 4)));
}

} // namespace OvMediaTileShotsTest
