#include "media/OvSheetPages.h"

#include <QDataStream>
#include <QPainter>

#include <cmath>
#include <memory>

bool ExcelClipInfo::operator==(const ExcelClipInfo &o) const
{
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom && pageSize == o.pageSize
        && speed == o.speed && endLength == o.endLength && turn == o.turn && backColor == o.backColor;
}

QDataStream &operator<<(QDataStream &stream, const ExcelClipInfo &s)
{
    return stream << qint32(s.left) << qint32(s.right) << qint32(s.top) << qint32(s.bottom) << s.pageSize
                  << qint32(s.speed) << qint32(s.endLength) << s.turn << s.backColor;
}

QDataStream &operator>>(QDataStream &stream, ExcelClipInfo &s)
{
    qint32 left = 0, right = 0, top = 0, bottom = 0, speed = 0, endLength = 0;
    QSize pageSize;
    bool turn = true;
    QColor backColor;
    stream >> left >> right >> top >> bottom >> pageSize >> speed >> endLength >> turn;
    // Qt takes a stored colour's kind byte as it stands; one outside the
    // kinds it knows would make the colour undefined, so it is refused first.
    const QByteArray kind = stream.device() ? stream.device()->peek(1) : QByteArray();
    if (kind.size() != 1 || qint8(kind.at(0)) < qint8(QColor::Invalid) || qint8(kind.at(0)) > qint8(QColor::ExtendedRgb)) {
        if (stream.status() == QDataStream::Ok)
            stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    stream >> backColor;
    ExcelClipInfo read;
    read.left = left;
    read.right = right;
    read.top = top;
    read.bottom = bottom;
    read.pageSize = pageSize;
    read.speed = speed;
    read.endLength = endLength;
    read.turn = turn;
    read.backColor = backColor.isValid() ? backColor : QColor(Qt::white);
    if (stream.status() != QDataStream::Ok || !read.inBounds()) {
        if (stream.status() == QDataStream::Ok)
            stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    s = read;
    return stream;
}

bool ExcelClipInfo::inBounds() const
{
    // An extended colour stores half floats; a NaN or infinity there is no
    // colour anyone picked and would never compare equal to itself.
    const bool colourOk = std::isfinite(backColor.redF()) && std::isfinite(backColor.greenF())
        && std::isfinite(backColor.blueF()) && std::isfinite(backColor.alphaF());
    const auto margin = [](int v) { return v >= 0 && v <= maxMargin; };
    const bool sizeOk = pageSize == QSize(-1, -1)
        || (pageSize.width() >= 1 && pageSize.height() >= 1 && pageSize.width() <= maxPageSide
            && pageSize.height() <= maxPageSide);
    return colourOk && margin(left) && margin(right) && margin(top) && margin(bottom) && sizeOk && speed >= 1
        && speed <= 10000 && endLength >= 0 && endLength <= 100000;
}

namespace {

// The sheet as the pages draw it: inverted once per pager when asked, in
// the format painters blend fastest.
QImage processedSheet(const QImage &image, bool invert)
{
    if (!invert)
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage sheet = image.convertToFormat(QImage::Format_ARGB32);
    sheet.invertPixels(QImage::InvertRgb);
    return sheet.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

struct PageSlice
{
    double top;
    double height;
};

ExcelPager pagePager(const QImage &sheet, const QImage &blank, const QVector<double> &rowEdges, int pageHeight,
                     QPoint at, int width)
{
    // Edges below the picture's bottom (a cache that claims more rows than
    // it drew) end at the bottom: there is nothing further down to show.
    QVector<double> edges = rowEdges;
    for (double &edge : edges)
        edge = qBound(0.0, edge, double(sheet.height()));
    QVector<PageSlice> slices;
    double start = 0;
    for (double end : excelPageBreaks(edges, pageHeight)) {
        if (end - start <= 0)
            continue;
        slices.append({start, end - start});
        start = end;
    }
    ExcelPager pager;
    pager.length = slices.size();
    pager.frameAt = [sheet, blank, slices, at, width](double index) {
        const int i = int(index);
        if (i < 0 || i >= slices.size())
            return QImage();
        QImage page = blank.copy();
        QPainter painter(&page);
        // One pixel row more than the slice: the row's bottom rule.
        painter.drawImage(at, sheet, QRect(0, int(slices[i].top), width, int(slices[i].height + 1)));
        painter.end();
        return page;
    };
    return pager;
}

ExcelPager scrollPager(const QImage &sheet, const QImage &blank, int endLength, int pageHeight, QPoint at, int width)
{
    const double period = double(sheet.height()) + endLength;
    ExcelPager pager;
    pager.length = int(period);
    pager.frameAt = [sheet, blank, period, pageHeight, at, width](double offset) {
        QImage frame = blank.copy();
        if (period <= 0)
            return frame;
        const double y = offset >= 0 && offset < period ? offset : std::fmod(std::fmod(offset, period) + period, period);
        QPainter painter(&frame);
        if (period > pageHeight + y || y == 0) {
            painter.drawImage(at, sheet, QRect(0, int(y), width, pageHeight));
            painter.end();
            return frame;
        }
        // The window reaches the loop's end: the sheet's last rows, the gap,
        // then the sheet from its first row down to the page's bottom.
        painter.drawImage(at, sheet, QRect(0, int(y), width, sheet.height() - int(y)));
        const int gapEnd = int(period - y);
        painter.drawImage(at + QPoint(0, gapEnd), sheet, QRect(0, 0, width, pageHeight - gapEnd));
        painter.end();
        return frame;
    };
    return pager;
}

} // namespace

QVector<double> excelPageBreaks(const QVector<double> &rowEdges, double pageHeight)
{
    QVector<double> breaks;
    if (pageHeight <= 0 || rowEdges.isEmpty())
        return breaks;
    double start = 0;
    double previous = 0;
    for (double edge : rowEdges) {
        if (edge - previous > pageHeight) {
            // A row taller than a page is cut at whole page heights.
            while (edge - start > pageHeight) {
                start += pageHeight;
                breaks.append(start);
            }
        } else if (edge - start > pageHeight) {
            breaks.append(previous);
            start = previous;
        }
        previous = edge;
    }
    if (breaks.isEmpty() || breaks.last() != rowEdges.last())
        breaks.append(rowEdges.last());
    return breaks;
}

ExcelPager makeExcelPager(const ExcelSheetImage &sheetImage, const ExcelClipInfo &clip, bool invert)
{
    if (sheetImage.image.isNull() || !clip.hasPageSize())
        return ExcelPager();
    const QImage sheet = processedSheet(sheetImage.image, invert);
    const int pageWidth = clip.pageSize.width();
    const int pageHeight = clip.pageSize.height();
    QPoint at(clip.left, clip.top);
    int width = pageWidth;
    if (sheet.width() < pageWidth) {
        // A narrow sheet stands in the middle of the page; a wide one is cut.
        at.rx() += (pageWidth - sheet.width()) / 2;
        width = sheet.width();
    }
    QImage blank(clip.pictureSize(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(clip.backColor);
    if (clip.turn)
        return pagePager(sheet, blank, sheetImage.rowEdges, pageHeight, at, width);
    return scrollPager(sheet, blank, clip.endLength, pageHeight, at, width);
}

int excelScrollPageCount(const ExcelPager &pager, int pageHeight, int sheetHeight)
{
    if (pager.isEmpty())
        return 0;
    if (pageHeight <= 0 || pageHeight >= sheetHeight)
        return 1;
    return (pager.length - 1) / pageHeight + 1;
}
