#pragma once
// How a sheet becomes pages. `ExcelClipInfo` holds the settings: margins,
// the page area inside them, scroll speed and the gap between the sheet's
// end and its start again, page or scroll mode and the background. The
// pager builder cuts the sheet: in page mode pages end at row boundaries (a
// row taller than a page is cut at whole page heights); in scroll mode a
// window of the page's height runs down an endless loop of the sheet and the
// gap. Pages are drawn only when asked for, so cutting again is cheap.
#include "media/ExcelSheetImage.h"

#include <QColor>
#include <QSize>

#include <functional>

class QDataStream;

struct ExcelClipInfo
{
    static constexpr int maxMargin = 8192;
    static constexpr int maxPageSide = 16384;

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    QSize pageSize{-1, -1};   // (-1, -1): not chosen yet
    int speed = 1;            // scroll mode: pixels per frame
    int endLength = 50;       // scroll mode: empty pixels between the end and the start
    bool turn = true;         // page mode; false: scroll mode
    QColor backColor = Qt::white;

    bool hasPageSize() const { return pageSize.width() >= 1 && pageSize.height() >= 1; }
    QSize pictureSize() const
    {
        return QSize(left + pageSize.width() + right, top + pageSize.height() + bottom);
    }
    // Margins, page size, speed and gap within their bounds, and a colour
    // of finite components.
    bool inBounds() const;
    bool operator==(const ExcelClipInfo &other) const;
};

// What the spreadsheet's settings dialog gives back: the clip settings and
// the play settings of the item.
struct ExcelClipSetting
{
    ExcelClipInfo clip;
    bool autoPlay = false;
    int timeInterval = 10000;   // milliseconds between automatic page turns
    bool inverted = false;
};

// Stream form: left, right, top, bottom, page size, speed, gap, mode,
// background. Reading refuses values out of bounds (the stream's status says
// so) and leaves the settings as they were.
QDataStream &operator<<(QDataStream &stream, const ExcelClipInfo &settings);
QDataStream &operator>>(QDataStream &stream, ExcelClipInfo &settings);

// What the builder gives: page mode: `length` pages, `frameAt(i)` the
// picture of page i (counted from 0); scroll mode: a loop of `length`
// pixels, `frameAt(y)` the frame whose page area starts at offset y. An
// empty pager has no pages; it is never asked for one.
struct ExcelPager
{
    int length = 0;
    std::function<QImage(double)> frameAt;

    bool isEmpty() const { return length <= 0 || !frameAt; }
};

// Where the pages end for the given row bottoms and page height.
QVector<double> excelPageBreaks(const QVector<double> &rowEdges, double pageHeight);

ExcelPager makeExcelPager(const ExcelSheetImage &sheet, const ExcelClipInfo &clip, bool invert);

// The page counter of scroll mode: pages of the page height over the loop,
// or one page when the sheet fits in one.
int excelScrollPageCount(const ExcelPager &pager, int pageHeight, int sheetHeight);
