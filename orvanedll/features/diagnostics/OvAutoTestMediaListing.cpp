#include "features/diagnostics/OvAutoTestMediaListing.h"

#include "features/diagnostics/OvAutoTestOperations.h"

#include <algorithm>

QFileInfoList OvAutoTestMediaListing::list(const QString &folder, bool wantFolders, const QStringList &nameFilters)
{
    auto found = std::find_if(m_listed.begin(), m_listed.end(), [&](const Listed &listed) {
        return listed.wantFolders == wantFolders && listed.folder == folder && listed.nameFilters == nameFilters;
    });
    if (found == m_listed.end()) {
        // A changed media folder leaves its listings behind.
        if (m_listed.size() >= 32)
            m_listed.clear();
        found = m_listed.insert(m_listed.end(), Listed{folder, wantFolders, nameFilters, QElapsedTimer(), QFileInfoList()});
    }
    Listed &listed = *found;
    if (!listed.age.isValid() || listed.age.elapsed() >= m_maxAgeMs) {
        listed.entries = OvAutoTestOperations::listMediaFiles(folder, wantFolders, nameFilters);
        listed.age.start();
    }
    return listed.entries;
}
