// Fuzz target: what another machine's daemon answers through the local
// daemon, as the remote windows take it: the first byte picks a log folder
// listing (13019) or an installer transfer's progress (13010) or end
// (13011); the rest is the record's pack. A listing is shown and walked
// into every folder and back up again: the path always starts at the
// root, going up never passes it, and every row is a child of the shown
// folder. Progress never fills more than the transfer's nine tenths.
// OV_FUZZ_WRITE_SEEDS writes the seeds.
#include "OvFuzzQt.h"

#include "datapack/OvDataPack.h"
#include "remote/daemonlink/OvRemoteLogInfo.h"
#include "remote/panels/OvDaemonCommandSender.h"
#include "remote/panels/OvLogInfomation.h"
#include "remote/panels/OvRemoteUpgradeApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTableWidget>

#include <cstddef>
#include <cstdint>

namespace {

const QString machine = QStringLiteral("10.0.0.6:Orvane");
OvLogInfomation *browser = nullptr;

void walk()
{
    const int depth = browser->path().size();
    OvFuzz::require(depth >= 1);
    for (int row = 0; row < browser->table()->rowCount() && row < 8; ++row) {
        QTableWidgetItem *name = browser->table()->item(row, 0);
        OvFuzz::require(name != nullptr);
        if (name->data(Qt::UserRole).toString() != QStringLiteral("dir"))
            continue;
        browser->enterRow(row);
        if (browser->path().size() == depth + 1 && depth < 16) {
            walk();
            browser->goUp();
        }
        OvFuzz::require(browser->path().size() == depth);
    }
}

void readListing(OvDataPack pack)
{
    pack.setValue(QStringLiteral("connectName"), machine);
    browser->takeListing(pack);
    walk();
    for (int i = 0; i < 20; ++i)
        browser->goUp();
    OvFuzz::require(browser->path().size() == 1);
    // The same answer again keeps the reader where it was.
    browser->takeListing(pack);
    OvFuzz::require(browser->path().size() == 1);
}

void readTransfer(bool end, OvDataPack pack)
{
    OvRemoteUpgradeApp upgrade(machine, QStringLiteral("/nonexistent/Orvane_Setup_x64_y4_4.2.0_.run"));
    pack.setValue(QStringLiteral("filePath"), upgrade.sentPath());
    if (end)
        upgrade.takeTransferEnd(pack);
    else
        upgrade.takeProgress(pack);
    const int bar = upgrade.findChild<QProgressBar *>(QStringLiteral("progressBar"))->value();
    OvFuzz::require(bar >= 0 && bar <= OvRemoteUpgradeApp::maximum * 9 / 10);
    OvFuzz::require(!end || upgrade.failed() || upgrade.installTimer()->isActive());
}

OvDataPack entry(const char *kind, const QString &name)
{
    OvDataPack pack;
    pack.setName(QString::fromLatin1(kind));
    pack.setValue(QString::fromLatin1(kind[0] == 'd' ? "dirName" : "fileName"), name);
    pack.setValue(QStringLiteral("lastModify"), QStringLiteral("2027-01-01 10:00:00"));
    if (kind[0] == 'f') {
        pack.setValue(QStringLiteral("filePath"), QStringLiteral("/logs/") + name);
        pack.setValue(QStringLiteral("fileSize"), qint64(4096));
    }
    return pack;
}

void writeSeed(const QDir &folder, const char *name, char kind, const OvDataPack &pack)
{
    QFile file(folder.filePath(QStringLiteral("seed-%1").arg(QLatin1String(name))));
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(1, kind) + OvDataPack::toByteArray(pack));
}

void writeSeeds(const QString &path)
{
    const QDir folder(path);
    OvDataPack root = entry("dir", QStringLiteral("Log"));
    OvDataPack day = entry("dir", QStringLiteral("2027-01-01"));
    day.appendChild(entry("file", QStringLiteral("Orvane.log")));
    day.appendChild(entry("dir", QStringLiteral("old")));
    root.appendChild(day);
    root.appendChild(entry("file", QStringLiteral("daemon.log")));
    OvDaemonLib::OvRemoteLogInfo info;
    info.connectName = machine;
    info.listing = root;
    OvDataPack listing;
    info.toPack(listing);
    writeSeed(folder, "listing", 0, listing);
    OvDataPack progress;
    progress.setValue(QStringLiteral("progress"), quint64(50));
    progress.setValue(QStringLiteral("speed"), quint64(1536));
    writeSeed(folder, "progress", 1, progress);
    OvDataPack end;
    end.setValue(QStringLiteral("result"), 0);
    writeSeed(folder, "end", 2, end);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::useTemporaryHome();
    OvFuzz::startQt<QApplication>();
    if (qEnvironmentVariableIsSet("OV_FUZZ_WRITE_SEEDS")) {
        writeSeeds(qEnvironmentVariable("OV_FUZZ_WRITE_SEEDS"));
        std::exit(0);
    }
    // Nothing leaves for a daemon.
    OvDaemonCommandSender::setSender([](int, const OvDataPack &) { return true; });
    browser = new OvLogInfomation(machine);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size) - 1);
    OvDataPack pack;
    if (!OvDataPack::tryFromByteArray(bytes, pack))
        return 0;
    switch (data[0] % 3) {
    case 0: readListing(pack); break;
    case 1: readTransfer(false, pack); break;
    default: readTransfer(true, pack); break;
    }
    return 0;
}
