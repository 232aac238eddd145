#pragma once
// "Excel.Application" on LibreOffice Calc, as far as the sheet picture
// walks it: WorkBooks, Open(QString,int,int), WorkSheets, item(int) (the
// first sheet only), UsedRange (Left, Top, Width, Height in points;
// Columns and Rows with Count and Item(int) giving Width or Height;
// range(QString,QString) of "A1" names counted from the used range's
// corner, whose Picture is the block as the office draws it, PNG bytes),
// Shapes (Count, Item(int) with the same place properties and Picture),
// SetVisible(bool) and Quit(). A private headless soffice, listening for
// UNO, and our script do the work; no clipboard is used.
#include "officeauto/OvAutomationObject.h"

#include <QPoint>
#include <QString>

class OvLibreOfficeExcel
{
public:
    static OvAutomationObject::Pointer createApplication(QString *reason = nullptr);
    // "AB12" as a zero-based column and row; (-1, -1) when it is no name.
    static QPoint cellIndex(const QString &name);
};
