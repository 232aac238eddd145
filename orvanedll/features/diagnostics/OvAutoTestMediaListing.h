#pragma once
// The media folder's listings the operations draw files and folders from,
// kept for a moment: a tick every 100 ms would otherwise walk the whole
// folder tree on disk for each file it adds, imports or swaps in. A listing
// older than its age is read again, so files put into the folder while a
// test runs are drawn soon after.
#include <QElapsedTimer>
#include <QFileInfoList>
#include <QString>
#include <QStringList>

#include <vector>

class OvAutoTestMediaListing
{
public:
    explicit OvAutoTestMediaListing(int maxAgeMs = 2000) : m_maxAgeMs(maxAgeMs) {}

    // As OvAutoTestOperations::listMediaFiles lists it.
    QFileInfoList list(const QString &folder, bool wantFolders, const QStringList &nameFilters);

private:
    struct Listed
    {
        QString folder;
        bool wantFolders = false;
        QStringList nameFilters;
        QElapsedTimer age;
        QFileInfoList entries;
    };
    int m_maxAgeMs;
    // One per way of listing (a handful): found by comparing, with nothing
    // made for a key on each call.
    std::vector<Listed> m_listed;
};
