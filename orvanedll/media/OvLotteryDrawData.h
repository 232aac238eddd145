#pragma once
// What a prize draw keeps between sessions, in the project: the setting, the
// current prize, the pool (participants still to draw, in roll order), every
// record in draw order and the valid winners per prize. Written as one data
// stream (the setting, the current prize, the pool, the records, the
// winners map), read bounded as outside input.
#include "media/st_LotteryRecord.h"
#include "media/st_LotterySetting.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QVector>

struct OvLotteryDrawData
{
    st_LotterySetting setting;
    QString currentPrize;
    QVector<QString> pool;
    QVector<st_LotteryRecord> records;
    QMap<QString, QStringList> winners;

    QByteArray toBytes() const;
    // Reads the layout of toBytes. A cut or corrupt blob gives false with the
    // reason; the parts read whole before the fault are kept, the others
    // left empty.
    static bool fromBytes(const QByteArray &bytes, OvLotteryDrawData *data, QString *fault);
};
