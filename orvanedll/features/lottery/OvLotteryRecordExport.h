#pragma once
// The draw records as a text file: per prize (in prize-list order) its name,
// a line of 26 hyphens and its winners one a line, given-up ones marked,
// prizes apart by two empty lines; CR LF line ends. The file is UTF-8 with a
// byte-order mark, so the Chinese names read the same in any locale and in
// the viewers of other systems; it is written whole or not at all.
#include "media/st_LotteryRecord.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QVector>

class OvLotteryRecordExport
{
    Q_DECLARE_TR_FUNCTIONS(OvLotteryRecordExport)
public:
    // "抽奖纪录" followed by the time as "yy-MM-dd hh-mm-ss" and ".txt".
    static QString fileName(const QDateTime &when);
    static QString text(const QVector<st_LotteryRecord> &records);
    // False with the reason (the file's own error text) when the file could
    // not be written; an existing file of that name is replaced only once
    // the new one is complete.
    static bool write(const QString &path, const QVector<st_LotteryRecord> &records, QString *error);
};
