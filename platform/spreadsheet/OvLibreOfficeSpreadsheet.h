#pragma once
// A workbook read by LibreOffice: a copy of the file converted to HTML by
// the suite running headless in a private, throw-away profile whose macros
// are off, links and recalculation never run and nothing is remembered; the
// user's file, profile and clipboard are never touched. The conversion has a
// time-out and its output a size limit; the output is read with
// OvSpreadsheetHtmlTables. The export leaves empty sheets out, so sheets
// are the ones that hold something.
#include "spreadsheet/OvSpreadsheetHtmlTables.h"
#include "spreadsheet/SpreadsheetSource.h"

#include <QVector>

class OvLibreOfficeSpreadsheet : public SpreadsheetSource
{
public:
    static constexpr int defaultTimeoutMs = 60000;
    static constexpr qint64 defaultOutputLimit = 32 * 1024 * 1024;

    bool open(const QString &path, int cellLimit, QString *error) override;
    int sheetCount() const override { return sheets.size(); }
    QSize usedRangeSize(int sheet) const override;
    QString usedRangeHtml(int sheet) const override;

    void setTimeout(int milliseconds) { timeoutMs = milliseconds; }
    void setOutputLimit(qint64 bytes) { outputLimit = bytes; }
    // The suite's program: soffice on the search path (empty when missing).
    static QString officeProgram();

private:
    bool convert(const QString &workbook, const QString &folder, QString *html, QString *error) const;

    QVector<OvSpreadsheetTable> sheets;
    int timeoutMs = defaultTimeoutMs;
    qint64 outputLimit = defaultOutputLimit;
};
