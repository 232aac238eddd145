#include "media/OvSheetPages.h"

#include <QDataStream>
#include <QPainter>

#include <cmath>
#include <memory>

bool OvSheetSettings::operator==(const OvSheetSettings &o) const
{
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom && pageSize == o.pageSize
        && speed == o.speed && gap == o.gap && pageTurn == o.pageTurn && background == o.background;
}

QDataStream &operator<<(QDataStream &stream, const OvSheetSettings &s)
{
    return stream << qint32(s.left) << qint32(s.right) << qint32(s.top) << qint32(s.bottom) << s.pageSize
                  << qint32(s.speed) << qint32(s.gap) << s.pageTurn << s.background;
}

QDataStream &operator>>(QDataStream &stream, OvSheetSettings &s)
{
    qint32 left = 0, right = 0, top = 0, bottom = 0, speed = 0, gap = 0;
    QSize pageSize;
    bool pageTurn = true;
    QColor background;
    stream >> left >> right >> top >> bottom >> pageSize >> speed >> gap >> pageTurn;
    // Qt takes a stored colour's kind byte as it stands; one outside the
    // kinds it knows would make the colour undefined, so it is refused first.
    const QByteArray kind = stream.device() ? stream.device()->peek(1) : QByteArray();
    if (kind.size() != 1 || qint8(kind.at(0)) < qint8(QColor::Invalid) || qint8(kind.at(0)) > qint8(QColor::ExtendedRgb)) {
        if (stream.status() == QDataStream::Ok)
            stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    stream >> background;
    OvSheetSettings read;
    read.left = left;
    read.right = right;
    read.top = top;
    read.bottom = bottom;
    read.pageSize = pageSize;
    read.speed = speed;
    read.gap = gap;
    read.pageTurn = pageTurn;
    read.background = background.isValid() ? background : QColor(Qt::white);
    if (stream.status() != QDataStream::Ok || !read.inBounds()) {
        if (stream.status() == QDataStream::Ok)
            stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    s = read;
    return stream;
}

bool OvSheetSettings::inBounds() const
{
    // An extended colour stores half floats; a NaN or infinity there is no
    // colour anyone picked and would never compare equal to itself.
    const bool colourOk = std::isfinite(background.redF()) && std::isfinite(background.greenF())
        && std::isfinite(background.blueF()) && std::isfinite(background.alphaF());
    const auto margin = [](int v) { return v >= 0 && v <= maxMargin; };
    const bool sizeOk = pageSize == QSize(-1, -1)
        || (pageSize.width() >= 1 && pageSize.height() >= 1 && pageSize.width() <= maxPageSide
            && pageSize.height() <= maxPageSide);
    return colourOk && margin(left) && margin(right) && margin(top) && margin(bottom) && sizeOk && speed >= 1
        && speed <= 10000 && gap >= 0 && gap <= 100000;
}

namespace OvSheetPages {

namespace {

QImage blankPage(const OvSheetSettings &s)
{
    QImage page(s.pictureSize(), QImage::Format_ARGB32);
    page.fill(s.background);
    return page;
}

void finish(QImage &page, bool inverted)
{
    if (inverted)
        page.invertPixels(QImage::InvertRgb);
}

} // namespace

QVector<int> pageStarts(const QVector<double> &rows, int sheetHeight, int pageHeight)
{
    QVector<int> starts;
    if (sheetHeight <= 0 || pageHeight <= 0)
        return starts;
    int start = 0;
    while (start < sheetHeight) {
        starts.append(start);
        int end = start + pageHeight;
        if (end < sheetHeight) {
            // The last row boundary on this page, if one lies past the start.
            int best = -1;
            for (double row : rows) {
                const int y = int(row);
                if (y > start && y <= end)
                    best = y;
            }
            if (best > start)
                end = best;
        }
        start = end;
    }
    return starts;
}

int scrollPageCount(int extent, const OvSheetSettings &s)
{
    const int visible = s.pageSize.height() - s.top - s.bottom;
    if (visible <= 0 || extent <= 0)
        return extent > 0 ? 1 : 0;
    if (extent - s.gap == visible)
        return 1;
    return (extent - 1) / visible + 1;
}

int make(const OvSheetCache &cache, const OvSheetSettings &settings, bool inverted, Renderer *renderer)
{
    auto sheet = std::make_shared<QImage>(cache.sheet);
    const int height = sheet->height();
    const int pageHeight = settings.pageSize.height();
    if (sheet->isNull() || pageHeight <= 0 || settings.pageSize.width() <= 0) {
        *renderer = [](double) { return QImage(); };
        return 0;
    }
    const QRect area(settings.left, settings.top, settings.pageSize.width(), pageHeight);
    if (settings.pageTurn) {
        const QVector<int> starts = pageStarts(cache.rows, height, pageHeight);
        *renderer = [sheet, starts, settings, area, inverted, height](double position) {
            const int index = int(position);
            if (index < 0 || index >= starts.size())
                return QImage();
            const int start = starts[index];
            const int end = index + 1 < starts.size() ? starts[index + 1] : height;
            QImage page = blankPage(settings);
            QPainter painter(&page);
            painter.setClipRect(area);
            painter.drawImage(QPoint(area.left(), area.top()), *sheet,
                              QRect(0, start, qMin(area.width(), sheet->width()), qMin(end - start, area.height())));
            painter.end();
            finish(page, inverted);
            return page;
        };
        return starts.size();
    }
    const int extent = height + settings.gap;
    *renderer = [sheet, settings, area, inverted, extent](double position) {
        const int y = ((int(position) % extent) + extent) % extent;
        QImage page = blankPage(settings);
        QPainter painter(&page);
        painter.setClipRect(area);
        // The sheet from y, then the gap, then the sheet's top again.
        painter.drawImage(QPoint(area.left(), area.top() - y), *sheet);
        painter.drawImage(QPoint(area.left(), area.top() - y + extent), *sheet);
        painter.end();
        finish(page, inverted);
        return page;
    };
    return extent;
}

} // namespace OvSheetPages
