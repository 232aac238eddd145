// Fuzz target: a prize draw's setting stream (as a command or an older
// project carries it) and its project blob (the draw data of a project
// file). The first byte picks which. Any bytes give a setting or draw data
// within its bounds, never a crash: no participant names a path, counts stay
// within the draw's limits, and what was read whole writes the same bytes
// again. OV_FUZZ_WRITE_SEEDS writes the seeds.
#include "media/OvLotteryDrawData.h"

#include "OvFuzzQt.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void requireBounded(const st_LotterySetting &setting)
{
    OvFuzz::require(setting.persons.size() <= st_LotterySetting::mostEntries);
    OvFuzz::require(setting.prizes.size() <= st_LotterySetting::mostEntries);
    for (const QString &fileName : setting.fileNames())
        OvFuzz::require(!fileName.contains(QLatin1Char('/')) && fileName != QLatin1String(".."));
}

void readSetting(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(st_LotterySetting::streamVersion);
    st_LotterySetting setting;
    stream >> setting;
    requireBounded(setting);
    QByteArray written;
    QDataStream out(&written, QIODevice::WriteOnly);
    out.setVersion(st_LotterySetting::streamVersion);
    out << setting;
    QDataStream again(written);
    again.setVersion(st_LotterySetting::streamVersion);
    st_LotterySetting reread;
    again >> reread;
    OvFuzz::require(again.status() == QDataStream::Ok && reread.sameAs(setting));
}

void readBlob(const QByteArray &bytes)
{
    OvLotteryDrawData data;
    QString fault;
    const bool whole = OvLotteryDrawData::fromBytes(bytes, &data, &fault);
    OvFuzz::require(whole == fault.isEmpty());
    requireBounded(data.setting);
    OvFuzz::require(data.pool.size() <= st_LotterySetting::mostEntries);
    OvFuzz::require(data.records.size() <= st_LotterySetting::mostEntries);
    if (!whole)
        return;
    const QByteArray written = data.toBytes();
    OvLotteryDrawData reread;
    OvFuzz::require(OvLotteryDrawData::fromBytes(written, &reread, &fault) && reread.toBytes() == written);
}

void writeSeed(const QDir &folder, const char *name, char kind, const QByteArray &bytes)
{
    QFile file(folder.filePath(QStringLiteral("seed-%1.bin").arg(QLatin1String(name))));
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(1, kind) + bytes);
}

void writeSeeds(const QString &path)
{
    OvLotteryDrawData data;
    data.setting.name = QStringLiteral("年会");
    data.setting.folder = QStringLiteral("/nonexistent/persons");
    data.setting.loadPersons({"张三.jpg", "Li.Ming.png", "c.png"});
    data.setting.prizes = {{QStringLiteral("一等奖"), 1, 1}, {QStringLiteral("二等奖"), 3, 0}};
    QByteArray setting;
    QDataStream out(&setting, QIODevice::WriteOnly);
    out.setVersion(st_LotterySetting::streamVersion);
    out << data.setting;
    const QDir folder(path);
    writeSeed(folder, "setting", 0, setting);
    writeSeed(folder, "blob-new", 1, data.toBytes());
    data.currentPrize = QStringLiteral("一等奖");
    data.pool = {"c.png"};
    data.records = {{"张三.jpg", "一等奖", false}, {"Li.Ming.png", "二等奖", true}};
    data.winners = {{"一等奖", {"张三.jpg"}}, {"二等奖", {}}};
    writeSeed(folder, "blob-drawn", 1, data.toBytes());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::useTemporaryHome();
    OvFuzz::startQt<QGuiApplication>();
    if (qEnvironmentVariableIsSet("OV_FUZZ_WRITE_SEEDS")) {
        writeSeeds(qEnvironmentVariable("OV_FUZZ_WRITE_SEEDS"));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size) - 1);
    if (data[0] % 2 == 0)
        readSetting(bytes);
    else
        readBlob(bytes);
    return 0;
}
