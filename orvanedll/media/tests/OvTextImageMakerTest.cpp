// The text image maker: folding into strips, placement by alignment and
// area, scrolling that enters at an edge and wraps without a seam, drawing
// very wide texts in chunks, and refusing texts too large to hold.
#include "media/OvTextImageMaker.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr quint32 ink = 0xffff0000u;

quint32 pixelAt(const PixelFrame &frame, int x, int y)
{
    quint32 value = 0;
    std::memcpy(&value, frame.pixels.get() + (size_t(y) * frame.size.width() + x) * 4, 4);
    return value;
}

// Columns of row `y` that hold ink.
std::vector<int> inkColumns(const PixelFrame &frame, int y)
{
    std::vector<int> columns;
    for (int x = 0; x < frame.size.width(); ++x)
        if (pixelAt(frame, x, y) == ink)
            columns.push_back(x);
    return columns;
}

std::vector<int> inkRows(const PixelFrame &frame, int x)
{
    std::vector<int> rows;
    for (int y = 0; y < frame.size.height(); ++y)
        if (pixelAt(frame, x, y) == ink)
            rows.push_back(y);
    return rows;
}

st_SubtitleMediaStru record(const QString &text)
{
    st_SubtitleMediaStru made;
    made.text = text;
    made.font = QFont(QStringLiteral("DejaVu Sans"), 20);
    made.bkColor = QColor(0, 0, 0, 0);
    return made;
}

// A record shown in an area of its own (display mode 1), scrolling in the
// direction given (0 stands still).
st_SubtitleMediaStru areaRecord(const QString &text, const QSize &area, int speed = 1, int space = 0,
                                int direction = 0)
{
    st_SubtitleMediaStru made = record(text);
    made.displayMode = 1;
    made.areaWidth = area.width();
    made.areaHeight = area.height();
    made.scrollSpeed = speed;
    made.scrollSpace = space;
    made.scrollDirection = direction;
    return made;
}

// A maker whose text picture is solid ink, so that places can be read back
// exactly whatever the font engine draws.
struct SolidMaker
{
    SolidMaker()
    {
        maker.setTextRenderer([this](const QString &, const QRect &rectangle) {
            ++calls;
            widest = std::max(widest, rectangle.width());
            QImage solid(rectangle.size(), QImage::Format_ARGB32);
            solid.fill(QColor::fromRgba(ink));
            return solid;
        });
    }
    OvTextImageMaker maker;
    int calls = 0;
    int widest = 0;
};

PixelFrame numberedPicture(const QSize &size)
{
    PixelFrame frame = PixelFrame::zeroed(size);
    auto *words = reinterpret_cast<quint32 *>(frame.pixels.get());
    for (int i = 0; i < size.width() * size.height(); ++i)
        words[i] = quint32(i + 1);
    return frame;
}

} // namespace

TEST(TextImageMakerFold, StripsByWidthKeepEveryPixelAndZeroTheTail)
{
    const QSize size(5000, 40);
    const PixelFrame source = numberedPicture(size);
    const PixelFrame folded = OvTextImageMaker::foldPixels(source.pixels.get(), size, 2048);
    ASSERT_EQ(folded.size, QSize(2048, 120));
    for (int strip = 0; strip < 3; ++strip)
        for (int x : {0, 1000, 2047})
            for (int y : {0, 39}) {
                const int sourceX = strip * 2048 + x;
                const quint32 expected = sourceX < 5000 ? pixelAt(source, sourceX, y) : 0u;
                EXPECT_EQ(pixelAt(folded, x, strip * 40 + y), expected) << strip << " " << x << " " << y;
            }
    EXPECT_EQ(pixelAt(folded, 5000 - 4096 - 1, 80), pixelAt(source, 4999, 0));
    EXPECT_EQ(pixelAt(folded, 5000 - 4096, 80), 0u);
}

TEST(TextImageMakerFold, StripsByHeightSideBySide)
{
    const QSize size(30, 100);
    const PixelFrame source = numberedPicture(size);
    const PixelFrame folded = OvTextImageMaker::foldPixels(source.pixels.get(), size, 40);
    ASSERT_EQ(folded.size, QSize(90, 40));
    EXPECT_EQ(pixelAt(folded, 30 + 5, 3), pixelAt(source, 5, 43));
    EXPECT_EQ(pixelAt(folded, 60 + 29, 19), pixelAt(source, 29, 99));
    EXPECT_EQ(pixelAt(folded, 60 + 29, 20), 0u);
}

TEST(TextImageMakerFold, FoldedSizeTable)
{
    struct Case
    {
        QSize size;
        int length;
        int mode;
        QSize expected;
    } cases[] = {
        {{7680, 100}, 3840, 2, {3840, 200}},
        {{1920, 8000}, 4000, 1, {3840, 4000}},
        {{1920, 8000}, 4000, 2, {1920, 8000}},
        {{5000, 40}, 2048, 2, {2048, 120}},
        {{100, 40}, 2048, 2, {100, 40}},
        {{100, 40}, 0, 1, {100, 40}},
        {{100, 40}, 40, 1, {100, 40}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvTextImageMaker::foldedSize(c.size, c.length, c.mode), c.expected)
            << c.size.width() << "x" << c.size.height() << " at " << c.length;
}

TEST(TextImageMakerFold, SmallPictureIsCopiedNotShared)
{
    const QSize size(10, 10);
    const PixelFrame source = numberedPicture(size);
    const PixelFrame same = OvTextImageMaker::foldPixels(source.pixels.get(), size, 2048);
    ASSERT_EQ(same.size, size);
    EXPECT_NE(same.pixels.get(), source.pixels.get());
    EXPECT_EQ(std::memcmp(same.pixels.get(), source.pixels.get(), same.byteCount()), 0);
}

TEST(TextImageMakerCopy, ClipsBothSidesAndCopiesTheSmallerPart)
{
    const QSize size(8, 8);
    const PixelFrame source = numberedPicture(size);
    PixelFrame target = PixelFrame::zeroed(QSize(4, 4));
    OvTextImageMaker::copyPixelRect(source.pixels.get(), size, QRect(6, 6, 5, 5), target.pixels.get(), target.size,
                                    QRect(-1, 1, 10, 10));
    EXPECT_EQ(pixelAt(target, 0, 1), pixelAt(source, 6, 6));
    EXPECT_EQ(pixelAt(target, 1, 2), pixelAt(source, 7, 7));
    EXPECT_EQ(pixelAt(target, 2, 1), 0u);
    EXPECT_EQ(pixelAt(target, 0, 3), 0u);
}

TEST(TextImageMakerPlace, StandingTextByAlignmentAndArea)
{
    SolidMaker solid;
    st_SubtitleMediaStru settings = record(QStringLiteral("Orvane"));
    solid.maker.setParams(settings, true);
    const QSize text = solid.maker.textSize();
    ASSERT_GT(text.width(), 20);
    ASSERT_GT(text.height(), 5);

    // Display mode 0: the frame is the text picture.
    PixelFrame frame = solid.maker.nextFrame(false);
    ASSERT_EQ(frame.size, text);
    EXPECT_EQ(inkColumns(frame, text.height() / 2).size(), size_t(text.width()));

    settings.displayMode = 1;
    settings.areaWidth = text.width() + 100;
    settings.areaHeight = text.height() + 40;
    const int x0 = 50;
    struct Case
    {
        int align;
        int valign;
        QPoint topLeft;
    } cases[] = {
        {Qt::AlignLeft, Qt::AlignTop, {0, 0}},
        {Qt::AlignRight, Qt::AlignBottom, {2 * x0, 40}},
        {Qt::AlignHCenter, Qt::AlignVCenter, {x0, 20}},
    };
    for (const Case &c : cases) {
        settings.align = c.align;
        settings.valign = c.valign;
        solid.maker.setParams(settings, true);
        frame = solid.maker.nextFrame(false);
        ASSERT_EQ(frame.size, QSize(settings.areaWidth, settings.areaHeight));
        const std::vector<int> columns = inkColumns(frame, c.topLeft.y() + 1);
        ASSERT_FALSE(columns.empty()) << c.align;
        EXPECT_EQ(columns.front(), c.topLeft.x()) << c.align;
        EXPECT_EQ(columns.back(), c.topLeft.x() + text.width() - 1) << c.align;
        EXPECT_EQ(inkRows(frame, c.topLeft.x()).front(), c.topLeft.y()) << c.align;
    }

    // An area smaller than the text: the text starts at the corner and is cut.
    settings.areaWidth = text.width() / 2;
    settings.areaHeight = text.height() / 2;
    settings.align = Qt::AlignRight;
    settings.valign = Qt::AlignBottom;
    solid.maker.setParams(settings, true);
    frame = solid.maker.nextFrame(false);
    EXPECT_EQ(inkColumns(frame, 0).size(), size_t(settings.areaWidth));
    EXPECT_EQ(inkRows(frame, 0).size(), size_t(settings.areaHeight));
}

TEST(TextImageMakerPlace, BackgroundIsPatternOrZero)
{
    SolidMaker solid;
    st_SubtitleMediaStru settings = areaRecord(QStringLiteral("bg"), QSize(400, 200));
    solid.maker.setParams(settings, true);
    PixelFrame frame = solid.maker.nextFrame(false);
    EXPECT_EQ(pixelAt(frame, 0, 0), 0u);
    EXPECT_EQ(pixelAt(frame, 399, 199), 0u);

    settings.bkColor = QColor(10, 20, 30, 255);
    solid.maker.setParams(settings, true);
    frame = solid.maker.nextFrame(false);
    EXPECT_EQ(pixelAt(frame, 0, 0), settings.bkColor.rgba());
    EXPECT_EQ(pixelAt(frame, 399, 199), settings.bkColor.rgba());
}

TEST(TextImageMakerPlace, RealFontDrawsInkOnTransparency)
{
    OvTextImageMaker maker;
    st_SubtitleMediaStru settings = record(QStringLiteral("Hello"));
    settings.frontColor = QColor(255, 255, 255);
    maker.setParams(settings, true);
    const PixelFrame whole = maker.wholeImage(4096);
    ASSERT_EQ(whole.size, maker.textSize());
    int opaque = 0;
    int clear = 0;
    for (int y = 0; y < whole.size.height(); ++y)
        for (int x = 0; x < whole.size.width(); ++x)
        {
            const int alpha = qAlpha(pixelAt(whole, x, y));
            opaque += alpha == 255;
            clear += alpha == 0;
        }
    EXPECT_GT(opaque, 20);
    EXPECT_GT(clear, opaque);
}

TEST(TextImageMakerScroll, EntersByTheSpeedAndWrapsWithoutASeam)
{
    SolidMaker solid;
    st_SubtitleMediaStru settings = areaRecord(QStringLiteral("scroll"), QSize(300, 60), 5, 40);
    // The first frame shows one step of the text at the edge it enters by.
    struct Case
    {
        int direction;
        int firstColumn;
    } cases[] = {
        {1, 0},
        {2, 295},
    };
    for (const Case &c : cases) {
        settings.scrollDirection = c.direction;
        solid.maker.setParams(settings, true);
        const std::vector<int> columns = inkColumns(solid.maker.nextFrame(false), 30);
        ASSERT_EQ(columns.size(), 5u) << c.direction;
        EXPECT_EQ(columns.front(), c.firstColumn) << c.direction;
    }

    // After a full period the picture repeats itself frame for frame.
    settings.scrollDirection = 2;
    solid.maker.setParams(settings, true);
    const int textWidth = solid.maker.textSize().width();
    const int period = textWidth + settings.scrollSpace;
    const int framesToFill = (settings.areaWidth + textWidth + settings.scrollSpace) / 5 + 2;
    for (int i = 0; i < framesToFill; ++i)
        solid.maker.advance();
    std::vector<std::vector<int>> firstLap;
    for (int i = 0; i < period; ++i)
        firstLap.push_back(inkColumns(solid.maker.nextFrame(false), 30));
    for (int i = 0; i < period; ++i)
        ASSERT_EQ(inkColumns(solid.maker.nextFrame(false), 30), firstLap[size_t(i)])
            << "frame " << i;
    // The position never runs past one period beyond the area.
    EXPECT_LT(solid.maker.position(), settings.areaWidth + textWidth + settings.scrollSpace);
    // Copies are spaced by text width plus the space.
    const std::vector<int> last = firstLap.back();
    for (size_t i = 1; i < last.size(); ++i)
        if (last[i] != last[i - 1] + 1) {
            EXPECT_EQ(last[i] - last[i - 1] - 1, settings.scrollSpace);
        }
}

TEST(TextImageMakerScroll, VerticalRepeatsFillTheHeight)
{
    SolidMaker solid;
    const st_SubtitleMediaStru settings = areaRecord(QStringLiteral("up"), QSize(200, 400), 7, 10, 4);
    solid.maker.setParams(settings, true);
    const int textHeight = solid.maker.textSize().height();
    for (int i = 0; i < 200; ++i)
        solid.maker.advance();
    const PixelFrame frame = solid.maker.nextFrame(false);
    // The record's default alignment is left: the copies start at x = 0.
    const std::vector<int> rows = inkRows(frame, 2);
    ASSERT_FALSE(rows.empty());
    // Every gap between copies is the space, and ink reaches both edges
    // unless a gap sits there.
    int gaps = 0;
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i] != rows[i - 1] + 1) {
            EXPECT_EQ(rows[i] - rows[i - 1] - 1, settings.scrollSpace);
            ++gaps;
        }
    EXPECT_GE(gaps, 400 / (textHeight + settings.scrollSpace) - 1);
    EXPECT_LE(rows.front(), settings.scrollSpace);
    EXPECT_GE(rows.back(), 399 - settings.scrollSpace);
}

TEST(TextImageMakerScroll, FoldsTheFrameWhenAskedOrSet)
{
    SolidMaker solid;
    st_SubtitleMediaStru settings = areaRecord(QStringLiteral("fold"), QSize(1000, 50));
    settings.foldSize = 400;
    solid.maker.setParams(settings, true);
    EXPECT_EQ(solid.maker.nextFrame(false).size, QSize(1000, 50));
    EXPECT_EQ(solid.maker.nextFrame(true).size, QSize(400, 150));
    settings.fold = true;
    solid.maker.setParams(settings, false);
    EXPECT_EQ(solid.maker.nextFrame(false).size, QSize(400, 150));
}

TEST(TextImageMakerDraw, WideTextIsDrawnInChunksNarrowerThanThePainterLimit)
{
    SolidMaker solid;
    st_SubtitleMediaStru settings = record(QString(3000, QLatin1Char('W')) + QStringLiteral("\n\nshort"));
    settings.font = QFont(QStringLiteral("DejaVu Sans"), 40);
    solid.maker.setParams(settings, true);
    ASSERT_GT(solid.maker.textSize().width(), OvTextImageMaker::maxDrawWidth);
    EXPECT_GT(solid.calls, 2);
    EXPECT_LE(solid.widest, OvTextImageMaker::maxDrawWidth);
    const PixelFrame whole = solid.maker.wholeImage(0);
    ASSERT_EQ(whole.size, solid.maker.textSize());
    // The first line is drawn all along its length, chunks meeting without a gap.
    const int lineWidth = solid.maker.textSize().width() - 10;
    EXPECT_GE(inkColumns(whole, 2).size(), size_t(std::min(lineWidth, 40000)) * 9 / 10);

    SolidMaker narrow;
    narrow.maker.setParams(record(QStringLiteral("one piece")), true);
    EXPECT_EQ(narrow.calls, 1);
}

TEST(TextImageMakerDraw, TooLargeTextIsRefusedAndReported)
{
    SolidMaker solid;
    QSignalSpy refused(&solid.maker, &OvTextImageMaker::refused);
    st_SubtitleMediaStru settings = record(QString(4000, QLatin1Char('M')));
    settings.font = QFont(QStringLiteral("DejaVu Sans"), 300);
    solid.maker.setParams(settings, true);
    EXPECT_EQ(refused.count(), 1);
    EXPECT_FALSE(solid.maker.lastError().isEmpty());
    EXPECT_EQ(solid.maker.textSize(), QSize(0, 0));
    EXPECT_EQ(solid.calls, 0);
    EXPECT_TRUE(solid.maker.wholeImage(2048).isEmpty());

    settings = areaRecord(QStringLiteral("area"), QSize(100000, 100000));
    solid.maker.setParams(settings, true);
    EXPECT_EQ(refused.count(), 2);
    EXPECT_EQ(solid.maker.nextFrame(false).size, QSize(0, 0));
}

TEST(TextImageMakerDraw, EmptyTextGivesBackgroundOnly)
{
    SolidMaker solid;
    st_SubtitleMediaStru settings = areaRecord(QString(), QSize(20, 10));
    settings.bkColor = QColor(1, 2, 3, 255);
    solid.maker.setParams(settings, true);
    EXPECT_TRUE(solid.maker.wholeImage(2048).isEmpty());
    const PixelFrame frame = solid.maker.nextFrame(false);
    ASSERT_EQ(frame.size, QSize(20, 10));
    EXPECT_EQ(pixelAt(frame, 19, 9), settings.bkColor.rgba());
    EXPECT_EQ(solid.calls, 0);
}

TEST(TextImageMakerDraw, AssignCopiesTheTextButKeepsTheScroll)
{
    SolidMaker source;
    st_SubtitleMediaStru settings = record(QStringLiteral("copy me"));
    source.maker.setParams(settings, true);
    OvTextImageMaker copy;
    copy.assign(source.maker);
    EXPECT_EQ(copy.textSize(), source.maker.textSize());
    const PixelFrame a = copy.wholeImage(0);
    const PixelFrame b = source.maker.wholeImage(0);
    ASSERT_EQ(a.size, b.size);
    EXPECT_EQ(std::memcmp(a.pixels.get(), b.pixels.get(), a.byteCount()), 0);
}

TEST(TextImageMakerDraw, FramesHeldByCallersAreNotOverwritten)
{
    SolidMaker solid;
    const st_SubtitleMediaStru settings = areaRecord(QStringLiteral("hold"), QSize(200, 40), 3, 0, 2);
    solid.maker.setParams(settings, true);
    const PixelFrame first = solid.maker.nextFrame(false);
    const std::vector<int> before = inkColumns(first, 20);
    const PixelFrame second = solid.maker.nextFrame(false);
    EXPECT_EQ(inkColumns(first, 20), before);
    EXPECT_NE(inkColumns(second, 20), before);
}
