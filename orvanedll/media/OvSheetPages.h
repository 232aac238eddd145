#pragma once
// How a sheet becomes pages: its settings (margins, page size, scroll speed
// and gap, mode, background) and the page maker that cuts it. In page-turn
// mode pages end at row boundaries (a row taller than a page is cut at
// page-height steps); in scroll mode the sheet runs upwards with a gap
// before it starts again.
#include "media/OvSheetCache.h"

#include <QColor>
#include <QSize>

#include <functional>

class QDataStream;

struct OvSheetSettings
{
    static constexpr int maxMargin = 8192;
    static constexpr int maxPageSide = 16384;

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    QSize pageSize{-1, -1};   // (-1, -1): not chosen yet
    int speed = 1;            // scroll pixels per picture
    int gap = 50;
    bool pageTurn = true;
    QColor background = Qt::white;

    QSize pictureSize() const
    {
        return QSize(left + pageSize.width() + right, top + pageSize.height() + bottom);
    }
    // Margins, page size, speed and gap within their bounds, and a colour
    // of finite components.
    bool inBounds() const;
    bool operator==(const OvSheetSettings &other) const;
};

// Stream form: left, right, top, bottom, page size, speed, gap, mode,
// background. Reading refuses values out of bounds (the stream's status says
// so) and leaves the settings as they were.
QDataStream &operator<<(QDataStream &stream, const OvSheetSettings &settings);
QDataStream &operator>>(QDataStream &stream, OvSheetSettings &settings);

namespace OvSheetPages {

using Renderer = std::function<QImage(double position)>;

// Cuts the sheet; returns the extent (page-turn: the number of pages; scroll:
// sheet height plus gap) and sets the renderer of a page index or a scroll
// position.
int make(const OvSheetCache &sheet, const OvSheetSettings &settings, bool inverted, Renderer *renderer);

// Page-turn mode: where each page starts.
QVector<int> pageStarts(const QVector<double> &rows, int sheetHeight, int pageHeight);

// Scroll mode's page count over the visible height (page height less the top
// and bottom margins); a page no taller than its margins counts as one.
int scrollPageCount(int extent, const OvSheetSettings &settings);

} // namespace OvSheetPages
