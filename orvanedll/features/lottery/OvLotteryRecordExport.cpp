#include "features/lottery/OvLotteryRecordExport.h"

#include "media/st_LotterySetting.h"

#include <QSaveFile>

QString OvLotteryRecordExport::fileName(const QDateTime &when)
{
    return tr("抽奖纪录") + when.toString(QStringLiteral("yy-MM-dd hh-mm-ss")) + QStringLiteral(".txt");
}

QString OvLotteryRecordExport::text(const QVector<st_LotteryRecord> &records)
{
    const QString lineEnd = QStringLiteral("\r\n");
    const QString givenUp = tr("(已放弃)");
    QString out;
    QString prize;
    for (const st_LotteryRecord &record : records) {
        if (record.prize != prize) {
            if (!out.isEmpty())
                out += lineEnd + lineEnd;
            prize = record.prize;
            out += prize + lineEnd + QString(26, QLatin1Char('-')) + lineEnd;
        }
        out += st_LotterySetting::personName(record.person);
        if (record.givenUp)
            out += givenUp;
        out += lineEnd;
    }
    return out;
}

bool OvLotteryRecordExport::write(const QString &path, const QVector<st_LotteryRecord> &records, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + text(records).toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}
