#include "spreadsheet/SpreadsheetSource.h"

#include "spreadsheet/OvLibreOfficeSpreadsheet.h"

#include <QStringList>

namespace SpreadsheetSourceFactory {

SpreadsheetSource::Factory &installed()
{
    static SpreadsheetSource::Factory factory;
    return factory;
}

} // namespace SpreadsheetSourceFactory

const QStringList &SpreadsheetSource::workbookSuffixes()
{
    // Data formats only: add-ins and macro sheets (.xll, .xla, .xlm) are
    // programs, not tables.
    static const QStringList suffixes{QStringLiteral("xlsx"), QStringLiteral("xls"), QStringLiteral("xlt"),
                                      QStringLiteral("wks"), QStringLiteral("ods")};
    return suffixes;
}

std::unique_ptr<SpreadsheetSource> SpreadsheetSource::create()
{
    if (SpreadsheetSourceFactory::installed())
        return SpreadsheetSourceFactory::installed()();
    return std::make_unique<OvLibreOfficeSpreadsheet>();
}

void SpreadsheetSource::setFactory(Factory factory)
{
    SpreadsheetSourceFactory::installed() = std::move(factory);
}
