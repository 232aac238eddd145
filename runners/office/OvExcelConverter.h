#pragma once
// Turns the first sheet of a workbook into one picture with the positions
// of its column and row edges, in the sheet picture file at the output path
// (a data stream: the picture, the column edges, the row edges). The sheet
// is drawn in blocks of 100 rows by the office back end itself (no
// clipboard is used) onto a transparent canvas, with the shapes that stick
// out of the used range drawn over it.
#include "office/OvAxobjectHelper.h"
#include "office/OvOfficeConverterBase.h"

#include <QImage>
#include <QList>
#include <QRectF>

class OvExcelConverter : public OvOfficeConverterBase
{
    Q_OBJECT
public:
    static constexpr int maxCanvasWidth = 4096;
    static constexpr int maxCanvasHeight = 32767;
    static constexpr int rowsPerBlock = 100;

    using OvOfficeConverterBase::OvOfficeConverterBase;

    bool convert() override;

    // The item's Left, Top, Width and Height in pixels at 96 dpi.
    static QRectF itemRect(const OvAxobjectHelper::ComPointer &item);
    // "A1" style names: zero-based column index, row number from 1.
    static QString cellName(int row, int column);
    static QString columnLetters(int column);

    struct Sheet
    {
        QImage picture;
        QList<double> columnEdges;
        QList<double> rowEdges;
    };
    // The sheet file's bytes as the main program reads them.
    static QByteArray sheetFileBytes(const Sheet &sheet);

private:
    struct Shape
    {
        QRectF rect;
        QImage picture;
    };
    QString measureAndDraw(const OvAxobjectHelper::ComPointer &sheet, Sheet &out);
};
