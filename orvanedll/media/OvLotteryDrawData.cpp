#include "media/OvLotteryDrawData.h"

#include <QDataStream>

namespace {

template <class Read>
bool readAll(QDataStream &stream, Read &&read)
{
    qint32 count = 0;
    if (!st_LotterySetting::readCount(stream, &count))
        return false;
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i)
        read();
    return stream.status() == QDataStream::Ok;
}

QString statusText(const QDataStream &stream)
{
    return stream.status() == QDataStream::ReadPastEnd ? QStringLiteral("the draw data is cut short")
                                                       : QStringLiteral("the draw data holds a count out of range");
}

} // namespace

QByteArray OvLotteryDrawData::toBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(st_LotterySetting::streamVersion);
    stream << setting << currentPrize;
    stream << qint32(pool.size());
    for (const QString &name : pool)
        stream << name;
    stream << qint32(records.size());
    for (const st_LotteryRecord &record : records)
        stream << record.person << record.prize << record.givenUp;
    stream << qint32(winners.size());
    // As Qt streams a map: from the last key to the first.
    for (auto it = winners.constEnd(); it != winners.constBegin();) {
        --it;
        stream << it.key() << qint32(it.value().size());
        for (const QString &name : it.value())
            stream << name;
    }
    return bytes;
}

bool OvLotteryDrawData::fromBytes(const QByteArray &bytes, OvLotteryDrawData *data, QString *fault)
{
    *data = OvLotteryDrawData();
    QDataStream stream(bytes);
    stream.setVersion(st_LotterySetting::streamVersion);
    stream >> data->setting;
    if (stream.status() == QDataStream::Ok)
        stream >> data->currentPrize;
    if (stream.status() != QDataStream::Ok) {
        data->currentPrize.clear();
        *fault = statusText(stream);
        return false;
    }
    // Each part is kept when it was read whole, else left empty.
    const auto whole = [&](bool read, auto &part) {
        if (read)
            return true;
        part.clear();
        *fault = statusText(stream);
        return false;
    };
    const bool poolWhole = readAll(stream, [&] {
        QString name;
        stream >> name;
        data->pool.append(name);
    });
    if (!whole(poolWhole, data->pool))
        return false;
    const bool recordsWhole = readAll(stream, [&] {
        st_LotteryRecord record;
        stream >> record.person >> record.prize >> record.givenUp;
        data->records.append(record);
    });
    if (!whole(recordsWhole, data->records))
        return false;
    const bool winnersWhole = readAll(stream, [&] {
        QString prize;
        QStringList names;
        stream >> prize;
        readAll(stream, [&] {
            QString name;
            stream >> name;
            names.append(name);
        });
        data->winners.insert(prize, names);
    });
    return whole(winnersWhole, data->winners);
}
