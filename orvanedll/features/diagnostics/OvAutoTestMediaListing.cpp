#include "features/diagnostics/OvAutoTestMediaListing.h"

#include "features/diagnostics/OvAutoTestOperations.h"

QFileInfoList OvAutoTestMediaListing::list(const QString &folder, bool wantFolders, const QStringList &nameFilters)
{
    // The key cannot be mistaken: a folder holds no line break, and the
    // filters are joined with one.
    const QString key = folder + QLatin1Char('\n') + QLatin1Char(wantFolders ? '1' : '0') + QLatin1Char('\n')
        + nameFilters.join(QLatin1Char('\n'));
    Listed &listed = m_listed[key];
    if (!listed.age.isValid() || listed.age.elapsed() >= m_maxAgeMs) {
        listed.entries = OvAutoTestOperations::listMediaFiles(folder, wantFolders, nameFilters);
        listed.age.start();
    }
    return listed.entries;
}
