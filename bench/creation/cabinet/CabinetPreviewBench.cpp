// The cabinet pattern page's preview after one change (the ring's width),
// for a 15360x8640 wall of 8x8 cabinets with every mark on, repainted in a
// preview area of 824x620. The anchor is a bare QPainter drawing the same
// fill, cabinet labels, inner lines, frame, diagonals, ring and the two
// bottom labels straight into the same 804x452 rectangle, in the same run.
// The ratio page / anchor is printed; the goal is 1.5 or less.
#include "features/creation/OvBoxBodySetter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSpinBox>

#include <cstdio>

namespace {

void drawAnchor(QImage &target, const st_BoxBodyMediaStru &r)
{
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = double(target.width()) / r.boxWidth;
    const double w = target.width(), h = target.height();
    const double cw = w / r.boxCol, ch = h / r.boxRow;
    for (int row = 0; row < r.boxRow; ++row)
        for (int column = 0; column < r.boxCol; ++column)
            painter.fillRect(QRectF(column * cw, row * ch, cw, ch), (row % 2) == (column % 2) ? r.oddColor : r.evenColor);
    QFont font = painter.font();
    font.setPixelSize(qMax(1, int(r.serialFontSize * scale)));
    painter.setFont(font);
    painter.setPen(r.serialColor);
    for (int row = 0; row < r.boxRow; ++row)
        for (int column = 0; column < r.boxCol; ++column)
            painter.drawText(QRectF(column * cw, row * ch, cw, ch), Qt::AlignCenter,
                             QChar(u'A' + row % 26) + QString::number(column + 1));
    painter.setPen(QPen(r.innerColor, r.innerWidth * scale));
    for (int row = 1; row < r.boxRow; ++row)
        painter.drawLine(QLineF(0, row * ch, w, row * ch));
    for (int column = 1; column < r.boxCol; ++column)
        painter.drawLine(QLineF(column * cw, 0, column * cw, h));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(r.outerColor, r.outerWidth * scale));
    painter.drawRect(QRectF(0, 0, w, h));
    painter.setPen(QPen(r.diagonalColor, r.diagonalWidth * scale));
    painter.drawLine(QLineF(0, 0, w, h));
    painter.drawLine(QLineF(0, h, w, 0));
    painter.setPen(QPen(r.ringColor, r.ringWidth * scale));
    painter.drawEllipse(QPointF(w / 2, h / 2), r.ringRadius * scale, r.ringRadius * scale);
    font.setPixelSize(qMax(1, int(r.resoFontSize * scale)));
    painter.setFont(font);
    painter.setPen(r.resoColor);
    painter.drawText(QRectF(0, h * 0.8, w, h * 0.05), Qt::AlignCenter, QStringLiteral("分辨率:15360*8640"));
    painter.setPen(r.numColor);
    painter.drawText(QRectF(0, h * 0.86, w, h * 0.05), Qt::AlignCenter, QStringLiteral("箱体数:64"));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repaints = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    st_BoxBodyMediaStru record;
    record.boxWidth = 15360;
    record.boxHeight = 8640;
    OvBoxBodySetter page;
    page.setBoxBodyStru(record);
    auto *view = page.findChild<QWidget *>(QStringLiteral("viewWidget"));
    auto *ring = page.findChild<QSpinBox *>(QStringLiteral("spinWidth_Ring"));
    view->setFixedSize(824, 620);
    page.show();
    QCoreApplication::processEvents();
    const QRect rect = OvBoxBodySetter::previewRect(view->size(), QSize(record.boxWidth, record.boxHeight));

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < repaints; ++i) {
        ring->setValue(4 + i % 2);
        view->repaint();
    }
    const double pageMs = clock.nsecsElapsed() / 1e6 / repaints;

    // The page's drawing alone, into a picture of the preview's size.
    clock.restart();
    for (int i = 0; i < repaints; ++i) {
        ring->setValue(4 + i % 2);
        page.previewImage(view->size());
    }
    const double drawMs = clock.nsecsElapsed() / 1e6 / repaints;

    QImage target(rect.size(), QImage::Format_ARGB32_Premultiplied);
    clock.restart();
    for (int i = 0; i < repaints; ++i) {
        record.ringWidth = 4 + i % 2;
        target.fill(Qt::transparent);
        drawAnchor(target, record);
    }
    const double anchorMs = clock.nsecsElapsed() / 1e6 / repaints;
    std::printf("cabinet preview of 15360x8640 in %dx%d, %d repaints: page %.3f ms (its drawing alone %.3f ms)  "
                "bare QPainter %.3f ms  ratio page/anchor %.2f (goal <= 1.5)\n",
                rect.width(), rect.height(), repaints, pageMs, drawMs, anchorMs, pageMs / anchorMs);
    return 0;
}
