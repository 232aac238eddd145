#pragma once
// One workbook opened read-only for the table editor's import: how many
// sheets it has, the size of a sheet's used range (rows and columns from its
// first used cell to its last) and that range as one HTML table holding the
// cells' texts and merged blocks (rowspan, colspan), nothing else. Sheets are
// numbered from 1. A size past the cell limit given to `open` is only known
// to be past it: counting stops there.
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class SpreadsheetSource
{
public:
    virtual ~SpreadsheetSource() = default;

    // False, with the reason for the log, when the workbook cannot be read.
    virtual bool open(const QString &path, int cellLimit, QString *error) = 0;
    virtual int sheetCount() const = 0;
    // Width: columns, height: rows; invalid for a sheet that is not there.
    virtual QSize usedRangeSize(int sheet) const = 0;
    // Empty for a sheet that is not there or is past the cell limit.
    virtual QString usedRangeHtml(int sheet) const = 0;

    // The workbook kinds the import offers (lower-case suffixes).
    static const QStringList &workbookSuffixes();

    using Factory = std::function<std::unique_ptr<SpreadsheetSource>()>;
    // The office suite's reader, unless a test installed another factory.
    static std::unique_ptr<SpreadsheetSource> create();
    // An empty factory brings the office suite's reader back.
    static void setFactory(Factory factory);
};
