// The word-art engine: its line cycle under a hand-moved clock, the switch
// frames of a hard cut, random transitions, the ticker and the settings that
// restart it or not.
#include "WordArtTestSupport.h"

#include "features/wordart/OvTransitionTable.h"
#include "features/wordart/OvWordArtPainting.h"

#include <QPainter>

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace RovivizeRore;
using namespace WordArtTest;

namespace {

// Four short lines with a hard cut of 100 ms and a stay of 200 ms.
struct CycleFixture : ::testing::Test
{
    ManualClock time;
    OvRovivizeRore engine{nullptr, time.clock()};

    void SetUp() override
    {
        OvRovivizeRoreInfo info = plainInfo(QStringLiteral("A\nBB\nCCC\nD"));
        info.transitionIndex = 0;
        info.transitionDuration = 100;
        info.stayDuration = 200;
        engine.setInfo(info);
    }

    // Runs the clock to `at` and asks for one picture.
    void updateAt(qint64 at)
    {
        time.now = at;
        engine.update();
    }
};

} // namespace

TEST_F(CycleFixture, LinesCycleThroughSwitchAndStay)
{
    ASSERT_EQ(engine.lineCount(), 4);
    EXPECT_EQ(engine.state(), OvRovivizeRore::State::Switching) << "a new layout plays at once";
    QVector<int> shown;
    qint64 t = 0;
    for (int step = 0; step < 5; ++step) {
        updateAt(t += 100); // switch ends
        EXPECT_EQ(engine.state(), OvRovivizeRore::State::Showing);
        shown << engine.currentLineIndex();
        updateAt(t += 100); // still staying
        EXPECT_EQ(engine.state(), OvRovivizeRore::State::Showing);
        updateAt(t += 100); // stay over: the next line switches in
        EXPECT_EQ(engine.state(), OvRovivizeRore::State::Switching);
    }
    EXPECT_EQ(shown, (QVector<int>{0, 1, 2, 3, 0}));
}

TEST_F(CycleFixture, HardCutShowsTheOldLineUntilHalfTimeThenTheNew)
{
    updateAt(100);
    updateAt(300); // line 1 starts switching in at 300
    ASSERT_EQ(engine.previousLineIndex(), 0);
    ASSERT_EQ(engine.currentLineIndex(), 1);
    const QImage oldLine = engine.lineImage(0);
    const QImage newLine = engine.lineImage(1);
    ASSERT_NE(oldLine, newLine);
    struct Case
    {
        qint64 at;
        const QImage *expected;
    } cases[] = {{300, &oldLine}, {349, &oldLine}, {351, &newLine}, {399, &newLine}};
    for (const Case &c : cases) {
        updateAt(c.at);
        EXPECT_EQ(engine.picture(), *c.expected) << "at " << c.at;
    }
}

TEST_F(CycleFixture, SettingTheSameTransitionKeepsPlayingANewOneRestarts)
{
    updateAt(100);
    updateAt(300);
    ASSERT_EQ(engine.currentLineIndex(), 1);
    engine.setTransitionIndex(0);
    EXPECT_EQ(engine.currentLineIndex(), 1);
    engine.setTransitionIndex(5);
    EXPECT_EQ(engine.currentLineIndex(), 0);
    EXPECT_EQ(engine.previousLineIndex(), -1);
    EXPECT_EQ(engine.state(), OvRovivizeRore::State::Switching);
}

TEST_F(CycleFixture, TextureImageIsStoredWithoutRestart)
{
    updateAt(100);
    updateAt(300);
    QImage texture(4, 4, QImage::Format_ARGB32);
    texture.fill(Qt::blue);
    engine.setTextureImage(texture);
    EXPECT_EQ(engine.currentLineIndex(), 1);
    EXPECT_EQ(engine.info().textureImage, texture);
}

TEST(OvRovivizeRore, NewEngineIsSwitchingItsFirstLineInWithTheDefaults)
{
    OvRovivizeRore engine;
    EXPECT_EQ(engine.state(), OvRovivizeRore::State::Switching);
    EXPECT_EQ(engine.currentLineIndex(), 0);
    EXPECT_EQ(engine.picture().size(), QSize(1920, 300));
    EXPECT_EQ(engine.picture().format(), QImage::Format_ARGB32_Premultiplied);
}

TEST(OvRovivizeRore, RandomTransitionIsChosenAgainAfterEverySwitch)
{
    ManualClock time;
    OvRovivizeRore engine(nullptr, time.clock());
    OvRovivizeRoreInfo info = plainInfo(QStringLiteral("A\nB"));
    info.transitionDuration = 10;
    info.stayDuration = 0;
    engine.setInfo(info);
    QSet<const OvSwitchAnimation *> seen;
    for (int i = 0; i < 20; ++i) {
        seen.insert(engine.switchAnimation());
        time.now += 10;
        engine.update(); // switch done, a new random transition
        engine.update(); // stay over at once
    }
    EXPECT_GT(seen.size(), 10) << "every switch builds its own transition";
}

TEST(OvRovivizeRore, LineChangedCarriesTheNewCurrentLine)
{
    ManualClock time;
    OvRovivizeRore engine(nullptr, time.clock());
    QSignalSpy changed(&engine, &OvRovivizeRore::lineChanged);
    OvRovivizeRoreInfo info = plainInfo(QStringLiteral("one\ntwo"));
    info.transitionIndex = 0;
    info.transitionDuration = 10;
    info.stayDuration = 10;
    engine.setInfo(info);
    ASSERT_EQ(changed.count(), 1) << "the layout reports its first line";
    time.now = 10;
    engine.update();
    time.now = 20;
    engine.update();
    ASSERT_EQ(changed.count(), 2);
    const QTextLine line = changed.last().first().value<QTextLine>();
    EXPECT_EQ(line.lineNumber(), 1);
}

TEST(OvRovivizeRore, TickerRunsByItsSpeedAndWraps)
{
    ManualClock time;
    OvRovivizeRore engine(nullptr, time.clock());
    OvRovivizeRoreInfo info = plainInfo(QStringLiteral("ab\ncd"));
    info.scrollSpeed = 7;
    info.scrollGap = 30;
    engine.setInfo(info);
    engine.setHorizontalScroll(true);
    ASSERT_EQ(engine.state(), OvRovivizeRore::State::Scrolling);
    const QImage strip = engine.info().scrollStrip;
    ASSERT_FALSE(strip.isNull());
    const QFontMetricsF metrics(info.font);
    EXPECT_NEAR(strip.width(), metrics.horizontalAdvance(QStringLiteral("abcd")) + 30, 3)
        << "the lines run joined, the gap after them";
    engine.update();
    EXPECT_EQ(engine.info().scrollOffset, 7);
    const int steps = strip.width() / 7 + 1;
    for (int i = 1; i < steps; ++i)
        engine.update();
    EXPECT_EQ(engine.info().scrollOffset, (steps * 7) % strip.width());
    // The picture is the strip moved left by the offset.
    const int offset = engine.info().scrollOffset;
    const QImage picture = engine.picture();
    for (int x : {0, 5, 40})
        EXPECT_EQ(picture.pixel(x, 40), strip.pixel((x + offset) % strip.width(), 40)) << "x " << x;
}

TEST(OvRovivizeRore, LeavingTheTickerStopsUntilPlay)
{
    ManualClock time;
    OvRovivizeRore engine(nullptr, time.clock());
    OvRovivizeRoreInfo info = plainInfo(QStringLiteral("x"));
    info.horizontalScroll = true;
    engine.setInfo(info);
    engine.setHorizontalScroll(false);
    EXPECT_EQ(engine.state(), OvRovivizeRore::State::Stopped);
    const QImage still = engine.picture();
    time.now = 5000;
    engine.update();
    EXPECT_EQ(engine.picture(), still);
    engine.play();
    EXPECT_EQ(engine.state(), OvRovivizeRore::State::Switching);
}

TEST(OvRovivizeRore, EmptyTickerIsNeverDividedBy)
{
    OvRovivizeRore engine;
    OvRovivizeRoreInfo info = plainInfo(QString());
    info.scrollGap = 0;
    info.horizontalScroll = true;
    engine.setInfo(info);
    engine.update();
    EXPECT_EQ(engine.info().scrollOffset, 0);
}

TEST(OvRovivizeRore, NewSizeReplacesThePictureOthersKeepTheirCopy)
{
    OvRovivizeRore engine;
    engine.setInfo(plainInfo(QStringLiteral("x"), QSize(200, 50)));
    const QImage before = engine.picture();
    engine.setInfo(plainInfo(QStringLiteral("x"), QSize(100, 40)));
    EXPECT_EQ(engine.picture().size(), QSize(100, 40));
    EXPECT_EQ(before.size(), QSize(200, 50));
}

TEST(OvRovivizeRore, EveryTransitionDrawsBothLinesAcrossItsSwitch)
{
    // Each transition, driven through a whole switch, shows something of a
    // line at the start, the middle and the end and never crashes.
    for (int index = 0; index < transitionTable().size(); ++index) {
        ManualClock time;
        OvRovivizeRore engine(nullptr, time.clock());
        OvRovivizeRoreInfo info = plainInfo(QStringLiteral("AB\nCD"), QSize(160, 60));
        info.transitionIndex = index;
        info.transitionDuration = 100;
        info.stayDuration = 0;
        info.underline = true;
        engine.setInfo(info);
        time.now = 100;
        engine.update(); // first line in
        engine.update(); // second starts switching
        int drawn = 0;
        for (qint64 at : {1, 50, 99}) {
            time.now = 100 + at;
            engine.update();
            drawn += opaquePixels(engine.picture()) > 0;
        }
        EXPECT_GE(drawn, 2) << "transition " << index << " " << qPrintable(transitionTable()[index].name);
    }
}

TEST(OvRovivizeRore, EmptyTickerShowsNothingOfThePictureBefore)
{
    ManualClock time;
    OvRovivizeRore engine(nullptr, time.clock());
    engine.setInfo(plainInfo(QStringLiteral("shown")));
    ASSERT_GT(opaquePixels(engine.picture()), 0);
    OvRovivizeRoreInfo info = plainInfo(QString());
    info.scrollGap = 0;
    info.horizontalScroll = true;
    engine.setInfo(info);
    engine.update();
    EXPECT_EQ(engine.picture().size(), info.displaySize);
    EXPECT_EQ(opaquePixels(engine.picture()), 0);
}

// A texture of any size enters the record scaled down within the stored
// bound, its proportions kept, so that what the engine holds stores and
// reads back; a small one is kept as it is.
TEST(OvRovivizeRore, TexturesAreBoundedBeforeTheyEnterTheRecord)
{
    const int side = OvRovivizeRoreInfo::maxTextureSide;
    QImage wide(side * 2, 100, QImage::Format_ARGB32);
    wide.fill(Qt::green);
    QImage small(30, 20, QImage::Format_ARGB32);
    small.fill(Qt::blue);
    OvRovivizeRore engine;
    engine.setTextureImage(wide);
    EXPECT_EQ(engine.info().textureImage.size(), QSize(side, 50));
    engine.setTextureImage(small);
    EXPECT_EQ(engine.info().textureImage, small);
    QBrush brush(wide);
    brush.setTransform(QTransform::fromScale(2, 2));
    engine.setFillBrush(brush);
    EXPECT_EQ(engine.info().fillBrush.style(), Qt::TexturePattern);
    EXPECT_EQ(engine.info().fillBrush.textureImage().size(), QSize(side, 50));
    EXPECT_EQ(engine.info().fillBrush.transform(), QTransform::fromScale(2, 2));

    OvRovivizeRoreInfo info = plainInfo(QStringLiteral("x"));
    info.textureImage = QImage(100, side + 1, QImage::Format_ARGB32);
    info.textureImage.fill(Qt::red);
    info.fillBrush = QBrush(wide);
    engine.setInfo(info);
    const OvRovivizeRoreInfo held = engine.info();
    EXPECT_LE(held.textureImage.height(), side);
    EXPECT_TRUE(held.isSane());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeWordArtStyle(out, held);
    OvRovivizeRoreInfo read;
    QDataStream in(bytes);
    readWordArtStyle(in, read);
    EXPECT_EQ(in.status(), QDataStream::Ok) << "the held record stores and reads back";
}

// A gradient chosen by the user is fitted to each line it paints; fitting
// the same line again changes nothing.
TEST(OvRovivizeRore, RepaintingALineLeavesTheFittedGradientAsItWas)
{
    OvRovivizeRore engine;
    OvRovivizeRoreInfo info = plainInfo(QStringLiteral("gradient"));
    QLinearGradient gradient(0, 0, 7, 7);
    gradient.setColorAt(0, Qt::yellow);
    gradient.setColorAt(1, Qt::blue);
    info.fillBrush = QBrush(gradient);
    engine.setInfo(info);
    QImage first(info.displaySize, QImage::Format_ARGB32_Premultiplied);
    first.fill(Qt::transparent);
    {
        QPainter painter(&first);
        engine.paintLine(&painter, 0, 0, {}, {});
    }
    const QBrush fitted = engine.info().fillBrush;
    ASSERT_EQ(fitted.style(), Qt::LinearGradientPattern);
    const auto *line = static_cast<const QLinearGradient *>(fitted.gradient());
    EXPECT_EQ(gradientAngle(line->start(), line->finalStop()), 45) << "the direction the user chose";
    QImage again(info.displaySize, QImage::Format_ARGB32_Premultiplied);
    again.fill(Qt::transparent);
    {
        QPainter painter(&again);
        engine.paintLine(&painter, 0, 0, {}, {});
    }
    EXPECT_EQ(engine.info().fillBrush, fitted);
    EXPECT_EQ(again, first);
}

// An underline bar with the outline on is stroked round as the glyphs are.
TEST(OvRovivizeRore, UnderlineWithOutlineStrokesTheBar)
{
    auto bluePixels = [](bool underline, bool outline) {
        OvRovivizeRore engine;
        OvRovivizeRoreInfo info = plainInfo(QStringLiteral("ab"));
        info.underline = underline;
        info.outlineEnabled = outline;
        info.outlinePen = QPen(Qt::blue, 3.0);
        engine.setInfo(info);
        const QImage line = engine.lineImage(0);
        int blue = 0;
        for (int y = 0; y < line.height(); ++y)
            for (int x = 0; x < line.width(); ++x) {
                const QRgb pixel = line.pixel(x, y);
                blue += qBlue(pixel) > 160 && qRed(pixel) < 60;
            }
        return blue;
    };
    EXPECT_EQ(bluePixels(true, false), 0) << "no outline: the bar is filled only";
    EXPECT_GT(bluePixels(true, true), bluePixels(false, true) + 100) << "the outline runs round the bar";
}

// The font families the records name ("方正舒体" by default, "微软雅黑" in
// the setter's presets) are kept as they are and drawn with what the system
// has installed for Chinese: every character of the default text is a glyph
// of its own, none the box of a missing one.
TEST(OvRovivizeRore, TheNamedFontsDrawRealChineseGlyphs)
{
    auto drawn = [](const QFont &font, const QString &text) {
        QImage picture(160, 120, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(picture.rect(), Qt::AlignCenter, text);
        return picture;
    };
    for (const QString &family : {QStringLiteral("方正舒体"), QStringLiteral("微软雅黑")}) {
        QFont font(family);
        font.setPixelSize(80);
        EXPECT_EQ(font.family(), family) << "the record keeps the name";
        const QImage missing = drawn(font, QString(QChar(0xE000))); // a private-use character no font draws
        const QString text = OvRovivizeRoreInfo().text;
        ASSERT_EQ(text, QStringLiteral("请输入内容"));
        QVector<QImage> glyphs;
        for (const QChar c : text) {
            const QImage glyph = drawn(font, QString(c));
            EXPECT_GT(opaquePixels(glyph), 100) << qPrintable(family) << " " << qPrintable(QString(c));
            EXPECT_NE(glyph, missing) << qPrintable(family) << " " << qPrintable(QString(c));
            for (const QImage &other : glyphs)
                EXPECT_NE(glyph, other) << qPrintable(family) << " " << qPrintable(QString(c));
            glyphs.append(glyph);
        }
    }
}
