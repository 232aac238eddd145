// The ticker's two looks: the elided text when idle, and while it scrolls
// the tail running left with copies behind it, one character a step.
#include "ui/mainwindow/OvTextTicker.h"

#include "support/OvWaitUntil.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The first and last columns of the ticker's picture that carry ink.
QPair<int, int> inkedColumns(OvTextTicker &ticker)
{
    QImage picture(ticker.size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    ticker.render(&picture);
    int first = -1, last = -1;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (qGray(picture.pixel(x, y)) < 128) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return {first, last};
}

struct Ticker : ::testing::Test
{
    void SetUp() override
    {
        QPalette ink = ticker.palette();
        ink.setColor(QPalette::WindowText, Qt::black);
        ticker.setPalette(ink);
        ticker.resize(400, 20);
        ticker.show();
    }
    OvTextTicker ticker;
};

} // namespace

TEST_F(Ticker, IdleShowsTheWholeTextOrElidesItToTheWidth)
{
    ticker.setText(QStringLiteral("abc"));
    EXPECT_EQ(ticker.elidedText(), QStringLiteral("abc"));
    EXPECT_LE(inkedColumns(ticker).first, 2) << "drawn from the left edge";
    const QString wide(200, QLatin1Char('w'));
    ticker.setText(wide);
    EXPECT_TRUE(ticker.elidedText().endsWith(QChar(0x2026)));
    EXPECT_LE(ticker.fontMetrics().horizontalAdvance(ticker.elidedText()), ticker.width());
    // Widening until the text fits shows it whole again.
    ticker.resize(ticker.fontMetrics().horizontalAdvance(wide) + 10, 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(ticker.elidedText(), wide);
    EXPECT_TRUE(ticker.QLabel::text().isEmpty()) << "the label's own text is not used";
}

TEST_F(Ticker, ScrollingCyclesThroughEveryOffsetAndStopsBackAtTheElidedText)
{
    ticker.setText(QStringLiteral("abc"));
    ticker.setScrolling(true);
    EXPECT_TRUE(ticker.isScrolling());
    QList<int> seen{ticker.offset()};
    const int textWidth = ticker.fontMetrics().horizontalAdvance(QStringLiteral("abc"));
    QList<int> firstInk{inkedColumns(ticker).first};
    for (int step = 0; step < 4; ++step) {
        // The next step, however late a loaded machine runs the ticker's
        // timer (a fixed wait of one step read the same offset twice).
        const int before = ticker.offset();
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return ticker.offset() != before; }, 20000)) << "no step";
        seen.append(ticker.offset());
        firstInk.append(inkedColumns(ticker).first);
    }
    EXPECT_EQ(seen, (QList<int>{0, 1, 2, 3, 0}));
    // Offset 0: the tail starts at the margin; offset 3 leaves an empty tail
    // and the first copy starts 25 pixels in.
    EXPECT_GE(firstInk[0], 5);
    EXPECT_LT(firstInk[0], 5 + textWidth / 3 + 2);
    EXPECT_GE(firstInk[3], 25);
    EXPECT_LT(firstInk[3], 25 + textWidth / 2);
    // The copies repeat across the width.
    EXPECT_GT(inkedColumns(ticker).second, ticker.width() - textWidth - OvTextTicker::copyGap - 30);

    ticker.setScrolling(false);
    EXPECT_EQ(ticker.offset(), 0);
    EXPECT_LE(inkedColumns(ticker).first, 2);
    EXPECT_LT(inkedColumns(ticker).second, textWidth + 2) << "one text, no copies";
}
