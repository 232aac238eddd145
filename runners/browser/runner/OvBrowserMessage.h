#pragma once
// What the main program sends the web page runner, read from one envelope's
// record: the type, then the fields of that type.
#include "media/BrowserParams.h"

#include <QByteArray>
#include <QString>

struct OvBrowserMessage
{
    enum Type : qint32 {
        Ready = 0, PageLoaded = 4, SettingDone = 6,
        Quit = 5, SetMute = 9, SetVisible = 10, ChangeUrl = 11, WholeImage = 12, UpdateBrowserParams = 13,
        EnterSetting = 14
    };

    qint32 type = 0;
    bool flag = false;
    QString text;
    BrowserParams params;
    // False for a record too short or damaged for its type's fields; such a
    // message is skipped.
    bool valid = false;

    static OvBrowserMessage read(const QByteArray &payload);
};

// An address as the log may show it: without user name, password and query.
QString loggableUrl(const QString &address);
