#include "media/OvBoxBodyPainter.h"

#include "media/OvMediaLog.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QStringList>
#include <QTransform>

#include <cmath>

namespace {

QString boxBodyText(const char *text)
{
    return QCoreApplication::translate("OvBoxBodyMediaItem", text);
}

QRectF cell(const st_BoxBodyMediaStru &record, int row, int column)
{
    const double width = double(record.boxWidth) / record.boxCol;
    const double height = double(record.boxHeight) / record.boxRow;
    return QRectF(column * width, row * height, width, height);
}

void setPixelSize(QPainter &painter, int pixels)
{
    QFont font = painter.font();
    font.setPixelSize(qMax(1, pixels));
    painter.setFont(font);
}

// The line height of the painter's font at the pixel size, plus a tenth.
int labelHeight(const QPainter &painter, int pixels)
{
    QFont font = painter.font();
    font.setPixelSize(qMax(1, pixels));
    return int(QFontMetrics(font).height() * 1.1);
}

// Under a scaling transform (the page's preview) Qt's raster engine strokes
// a slanted line through its general stroker, some six times slower than
// the thin-line path it takes for the same line in device pixels: such a
// line is drawn in device pixels, its pen scaled alike.
void drawSlantedLine(QPainter &painter, const QLineF &line)
{
    const QTransform transform = painter.transform();
    if (transform.type() != QTransform::TxScale) {
        painter.drawLine(line);
        return;
    }
    painter.save();
    QPen pen = painter.pen();
    pen.setWidthF(pen.widthF() * (std::abs(transform.m11()) + std::abs(transform.m22())) / 2);
    painter.setPen(pen);
    painter.resetTransform();
    painter.drawLine(transform.map(line));
    painter.restore();
}

bool withinBounds(const st_BoxBodyMediaStru &record)
{
    return record.boxWidth >= 1 && record.boxHeight >= 1 && record.boxWidth <= OvBoxBodyPainter::maxSide
        && record.boxHeight <= OvBoxBodyPainter::maxSide && record.boxRow >= 0 && record.boxCol >= 0
        && record.boxRow <= OvBoxBodyPainter::maxCabinets && record.boxCol <= OvBoxBodyPainter::maxCabinets;
}

}

QImage OvBoxBodyPainter::drawBoxBody(const st_BoxBodyMediaStru &record)
{
    if (!withinBounds(record)) {
        qCWarning(lcMedia) << "cabinet pattern of" << record.boxWidth << "x" << record.boxHeight << "with"
                           << record.boxRow << "x" << record.boxCol << "cabinets is out of bounds; not drawn";
        return QImage();
    }
    QImage picture(record.boxWidth, record.boxHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    paintPattern(painter, record);
    return picture;
}

void OvBoxBodyPainter::paintPattern(QPainter &painter, const st_BoxBodyMediaStru &record)
{
    QFont font = painter.font();
    font.setFamily(QStringLiteral("微软雅黑"));
    painter.setFont(font);
    fill(painter, record);
    if (record.enSerial)
        drawLabels(painter, record);
    drawLines(painter, record);
    drawBottomLabels(painter, record);
}

void OvBoxBodyPainter::fill(QPainter &painter, const st_BoxBodyMediaStru &record)
{
    switch (record.fillMode) {
    case 2:
        painter.setPen(Qt::NoPen);
        painter.fillRect(QRect(0, 0, record.boxWidth, record.boxHeight), record.brush);
        break;
    case 0:
        for (int row = 0; row < record.boxRow; ++row)
            for (int column = 0; column < record.boxCol; ++column)
                painter.fillRect(cell(record, row, column),
                                 (row % 2) == (column % 2) ? record.oddColor : record.evenColor);
        break;
    case 1: {
        const QList<QColor> colours = barColors(record.colorBar);
        if (record.boxCol <= 0 || colours.isEmpty())
            break;
        const double width = double(record.boxWidth) / record.boxCol;
        for (int column = 1; column <= record.boxCol; ++column)
            painter.fillRect(QRectF((column - 1) * width, 0, width, record.boxHeight),
                             colours.at(barColorIndex(column, colours.size())));
        break;
    }
    default:
        break;
    }
}

void OvBoxBodyPainter::drawLabels(QPainter &painter, const st_BoxBodyMediaStru &record)
{
    painter.setPen(record.serialColor);
    setPixelSize(painter, record.serialFontSize);
    for (int row = 0; row < record.boxRow; ++row)
        for (int column = 0; column < record.boxCol; ++column)
            painter.drawText(cell(record, row, column), Qt::AlignCenter,
                             cabinetLabel(record.serialMode, row, column));
}

void OvBoxBodyPainter::drawLines(QPainter &painter, const st_BoxBodyMediaStru &record)
{
    const int width = record.boxWidth;
    const int height = record.boxHeight;
    const int inset = record.outerWidth;
    if (record.enInnerLine) {
        painter.setPen(QPen(record.innerColor, record.innerWidth));
        for (int row = 1; row < record.boxRow; ++row) {
            const int y = int(double(height) / record.boxRow * row);
            painter.drawLine(QLineF(inset, y, width - inset, y));
        }
        for (int column = 1; column < record.boxCol; ++column) {
            const int x = int(double(width) / record.boxCol * column);
            painter.drawLine(QLineF(x, inset, x, height - inset));
        }
    }
    painter.setBrush(Qt::NoBrush);
    if (record.enOuterLine) {
        painter.setPen(QPen(record.outerColor, record.outerWidth));
        painter.drawRect(QRect(0, 0, width, height));
    }
    if (record.enDiagonal) {
        painter.setPen(QPen(record.diagonalColor, record.diagonalWidth));
        drawSlantedLine(painter, QLineF(0, 0, width, height));
        drawSlantedLine(painter, QLineF(0, height, width, 0));
    }
    if (record.enRing) {
        painter.setPen(QPen(record.ringColor, record.ringWidth));
        const int dx = width / 2 - record.ringRadius;
        const int dy = height / 2 - record.ringRadius;
        painter.drawArc(QRect(0, 0, width, height).adjusted(dx, dy, -dx, -dy), 0, 5760);
    }
}

void OvBoxBodyPainter::drawBottomLabels(QPainter &painter, const st_BoxBodyMediaStru &record)
{
    const int width = record.boxWidth;
    const int height = record.boxHeight;
    const int countHeight = labelHeight(painter, record.numFontSize);
    if (record.enResolution) {
        const int resolutionHeight = labelHeight(painter, record.resoFontSize);
        painter.setPen(QPen(record.resoColor, 1));
        setPixelSize(painter, record.resoFontSize);
        painter.drawText(QRect(0, height - resolutionHeight - countHeight - labelsAboveBottom, width, resolutionHeight),
                         Qt::AlignCenter, resolutionText(width, height));
    }
    if (record.enBodyNum) {
        painter.setPen(QPen(record.numColor, 1));
        setPixelSize(painter, record.numFontSize);
        painter.drawText(QRect(0, height - countHeight - labelsAboveBottom, width, countHeight), Qt::AlignCenter,
                         cabinetCountText(record.boxRow, record.boxCol));
    }
}

QString OvBoxBodyPainter::cabinetLabel(int serialMode, int row, int column)
{
    if (serialMode == 0)
        return QChar(u'A' + row % 26) + QString::number(column + 1);
    return QStringLiteral("%1-%2").arg(row + 1).arg(column + 1);
}

QString OvBoxBodyPainter::resolutionText(int width, int height)
{
    return boxBodyText("分辨率") + QStringLiteral(":%1*%2").arg(width).arg(height);
}

QString OvBoxBodyPainter::cabinetCountText(int rows, int columns)
{
    return boxBodyText("箱体数:") + QString::number(qint64(rows) * columns);
}

QList<QColor> OvBoxBodyPainter::barColors(const QString &colorBar)
{
    QList<QColor> colours;
    for (const QString &name : colorBar.split(u',', Qt::SkipEmptyParts))
        if (QColor::isValidColor(name))
            colours.append(QColor(name));
    return colours;
}

int OvBoxBodyPainter::barColorIndex(int column, int colorCount)
{
    // Columns 1 and 2 take the first colour, 3 and 4 the second, and so on.
    return (int(std::lround(column / 2.0)) - 1) % colorCount;
}
