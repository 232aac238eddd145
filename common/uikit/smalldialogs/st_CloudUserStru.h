#pragma once
// A user of the cloud control platform as the add-user dialog and the user
// list exchange it. `password` is only what was typed in the dialog, held in
// memory; what is stored is `passwordHash` (see OvCloudUserPasswords).
#include <QString>

struct st_CloudUserStru
{
    QString userName;
    QString password;
    qint32 roles = 0;  // 0x1 administrator, 0x2 cloud central control, 0x4 presenter
    QString passwordHash;
};
