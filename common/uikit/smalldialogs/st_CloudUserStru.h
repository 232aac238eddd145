#pragma once
// A user of the remote-control service. In the stored list `password` holds
// the salted hash of the password (or, from an older version, the password
// itself, replaced by its hash at the next write); coming from the user
// dialog it holds what was typed until the page hashes it.
#include <QString>

struct st_CloudUserStru
{
    QString userName;
    QString password;
    qint32 supportMode = 0;  // 0x1 administrator, 0x2 cloud central control, 0x4 presenter
};
