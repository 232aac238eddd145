// Every named transition drawn by the engine at 0, 25, 50, 75 and 100 % of a
// switch between two lines of a 1920 x 200 picture, against the frames kept
// in tests/data/wordart-switch (one picture per entry, the five frames one
// under the other). The run leaves a contact sheet of all frames in the
// build folder, wordart-switch-frames.png, to be looked at.
//
// To draw the kept frames again after a deliberate change, run the test with
// OV_WORDART_WRITE_FRAMES=1 and look at the sheet before committing them.
#include "WordArtTestSupport.h"

#include "features/wordart/OvShapeFillAnimation.h"
#include "features/wordart/OvTransitionTable.h"

#include "support/OvTestPaths.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

using namespace RovivizeRore;
using namespace WordArtTest;

namespace SwitchFramesTest {

const QSize kSize(1920, 200);
const int kDuration = 2000;
const int kFrames = 5;
// Each channel may differ by this much from the kept frame.
const int kChannelTolerance = 2;

QString framesDir()
{
    return OvTest::sourceDir() + QStringLiteral("/orvanedll/features/tests/data/wordart-switch");
}

QString framesFile(int index)
{
    return QDir(framesDir()).filePath(QStringLiteral("entry-%1.png").arg(index, 2, 10, QLatin1Char('0')));
}

OvRovivizeRoreInfo framesInfo(int index)
{
    OvRovivizeRoreInfo info;
    info.font = QFont(QStringLiteral("DejaVu Sans"));
    info.font.setPixelSize(110);
    info.fillBrush = QBrush(QColor(255, 170, 40));
    info.backgroundColor = QColor(16, 32, 64);
    info.underline = true;
    info.displaySize = kSize;
    info.text = QStringLiteral("Orvane word art\nSwitching lines");
    info.transitionIndex = index;
    info.transitionDuration = kDuration;
    info.stayDuration = 0;
    return info;
}

// The five frames of the switch from the first line to the second, as the
// engine draws them for its owner; the last is the switch's own end frame,
// drawn before the engine shows the line at rest.
QVector<QImage> switchFrames(int index)
{
    ManualClock time;
    OvRovivizeRore engine(nullptr, time.clock());
    engine.setTransitionBuilder([](int i) {
        OvSwitchAnimationPtr made = buildTransition(i);
        // The random squares fall in the same order every run.
        if (auto *squares = dynamic_cast<OvShapeFillAnimation *>(made->enterAnimation().data()))
            squares->setSeed(2026);
        return made;
    });
    engine.setInfo(framesInfo(index));
    time.now = kDuration;
    engine.update(); // the first line is in
    engine.update(); // the second starts switching
    QVector<QImage> frames;
    for (int f = 0; f < kFrames - 1; ++f) {
        time.now = kDuration + f * kDuration / 4;
        engine.update();
        frames << engine.picture().convertToFormat(QImage::Format_RGB32);
    }
    engine.composeSwitchFrame(kDuration);
    frames << engine.picture().convertToFormat(QImage::Format_RGB32);
    return frames;
}

QImage stacked(const QVector<QImage> &frames)
{
    QImage all(kSize.width(), kSize.height() * frames.size(), QImage::Format_RGB32);
    QPainter painter(&all);
    for (int f = 0; f < frames.size(); ++f)
        painter.drawImage(0, f * kSize.height(), frames[f]);
    return all;
}

// The largest difference of one channel between two pictures of one size,
// and how many pixels differ by more than the tolerance.
struct Difference
{
    int largest = 0;
    int pixelsBeyond = 0;
};

Difference compare(const QImage &a, const QImage &b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int diff = qMax(qAbs(qRed(pa[x]) - qRed(pb[x])),
                                  qMax(qAbs(qGreen(pa[x]) - qGreen(pb[x])), qAbs(qBlue(pa[x]) - qBlue(pb[x]))));
            d.largest = qMax(d.largest, diff);
            d.pixelsBeyond += diff > kChannelTolerance;
        }
    }
    return d;
}

// A row per entry: its position and name, then its five frames at a fifth of
// their size.
void writeContactSheet(const QVector<QVector<QImage>> &all)
{
    const int label = 300;
    const QSize thumb = kSize / 5;
    const int gap = 6;
    QImage sheet(label + kFrames * (thumb.width() + gap), all.size() * (thumb.height() + gap) + gap,
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(16);
    painter.setFont(font);
    const auto &table = transitionTable();
    for (int i = 0; i < all.size(); ++i) {
        const int top = gap + i * (thumb.height() + gap);
        painter.setPen(Qt::black);
        painter.drawText(QRect(4, top, label - 8, thumb.height()), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("%1  %2").arg(i).arg(table[i].name));
        for (int f = 0; f < all[i].size(); ++f)
            painter.drawImage(QRect(QPoint(label + f * (thumb.width() + gap), top), thumb), all[i][f]);
    }
    painter.end();
    sheet.save(QDir(OvTest::buildDir()).filePath(QStringLiteral("wordart-switch-frames.png")));
}

TEST(OvWordArtSwitchFrames, EveryEntryDrawsItsKeptFrames)
{
    const bool write = qEnvironmentVariableIntValue("OV_WORDART_WRITE_FRAMES") == 1;
    if (write)
        QDir().mkpath(framesDir());
    QVector<QVector<QImage>> all;
    for (int index = 0; index < transitionTable().size(); ++index) {
        const QVector<QImage> frames = switchFrames(index);
        all << frames;
        ASSERT_EQ(frames.size(), kFrames);
        const QImage drawn = stacked(frames);
        if (write) {
            ASSERT_TRUE(drawn.save(framesFile(index), "PNG", 0)) << qPrintable(framesFile(index));
            continue;
        }
        const QImage kept = QImage(framesFile(index)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(kept.size(), drawn.size()) << "no kept frames for entry " << index;
        const Difference d = compare(drawn, kept);
        EXPECT_EQ(d.pixelsBeyond, 0) << "entry " << index << " " << qPrintable(transitionTable()[index].name)
                                     << ": largest channel difference " << d.largest;
        if (d.pixelsBeyond > 0)
            drawn.save(QDir(OvTest::buildDir()).filePath(QStringLiteral("wordart-switch-entry-%1.png").arg(index)));
    }
    writeContactSheet(all);
}

TEST(OvWordArtSwitchFrames, FramesMoveFromTheOldLineToTheNewOne)
{
    // The first frame is the old line at rest and the last the new one at
    // rest, so the kept frames show whole switches. Random squares end with
    // their last square half uncovered: its last frame is left out.
    ManualClock time;
    OvRovivizeRore engine(nullptr, time.clock());
    OvRovivizeRoreInfo info = framesInfo(0);
    engine.setInfo(info);
    QImage rest[2];
    for (int line = 0; line < 2; ++line) {
        rest[line] = QImage(kSize, QImage::Format_RGB32);
        rest[line].fill(info.backgroundColor);
        QPainter painter(&rest[line]);
        painter.drawImage(0, 0, engine.lineImage(line));
    }
    for (int index = 0; index < transitionTable().size(); ++index) {
        const QVector<QImage> frames = switchFrames(index);
        EXPECT_LE(compare(frames.first(), rest[0]).largest, kChannelTolerance) << "entry " << index;
        if (index != 24) {
            EXPECT_LE(compare(frames.last(), rest[1]).largest, kChannelTolerance) << "entry " << index;
        }
    }
}

} // namespace SwitchFramesTest
