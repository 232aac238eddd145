// Pages per second of a Word conversion through the office runner beside
// the bare soffice-to-PDF and pdftoppm pipeline of the same document; both
// with a profile already made (the runner keeps its slot's profile).
#include "LiveShowBench.h"

#include "common/BenchStats.h"

#include "envelope/OvRecordEnvelope.h"
#include "support/OvOfficeDocuments.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <cstdio>

namespace OfficeRunnerBench {

constexpr int pages = 20;
constexpr int repeats = 3;

QString runnerProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/OvOfficeRunner"); }

// One conversion through the runner, from its start to "done.txt".
bool throughRunner(const QString &docx, const QString &data, const QString &cache)
{
    QDir(cache).removeRecursively();
    QDir().mkpath(cache);
    QLocalServer server;
    server.listen(QUuid::createUuid().toString());
    QProcess runner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.insert(QStringLiteral("OV_RUNNER_SLOT"), QStringLiteral("office1"));
    runner.setProcessEnvironment(environment);
    runner.start(runnerProgram(), {QStringLiteral("Orvane"), server.serverName(), QUuid::createUuid().toString()});
    if (!server.waitForNewConnection(10000))
        return false;
    QLocalSocket *link = server.nextPendingConnection();
    link->write(OvRecordEnvelope::message(1, qint32(0), docx, cache));
    link->flush();
    const QString done = QDir(cache).filePath(QStringLiteral("done.txt"));
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(done) && waited.elapsed() < 180000) {
        link->waitForReadyRead(5);
        link->readAll();
    }
    runner.waitForFinished(20000);
    return QFileInfo::exists(done) && QDir(cache).entryList({QStringLiteral("*.png")}, QDir::Files).size() == pages;
}

bool bare(const QString &docx, const QString &profile, const QString &out)
{
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    QProcess office;
    office.start(QStringLiteral("soffice"), {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                                              QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                              QStringLiteral("pdf"), QStringLiteral("--outdir"), out, docx});
    office.waitForFinished(180000);
    const QString pdf = QDir(out).filePath(QFileInfo(docx).completeBaseName() + QStringLiteral(".pdf"));
    QProcess pictures;
    pictures.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), pdf,
                                                QDir(out).filePath(QStringLiteral("page"))});
    pictures.waitForFinished(180000);
    return QDir(out).entryList({QStringLiteral("page*.png")}, QDir::Files).size() == pages;
}

} // namespace OfficeRunnerBench

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    using namespace OfficeRunnerBench;
    if (app.arguments().contains(QStringLiteral("--live-show")))
        return LiveShowBench::run();
    if (!OvTest::officeInstalled() || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        std::printf("needs soffice and pdftoppm\n");
        return 1;
    }
    QTemporaryDir folder;
    const QString docx = OvTest::makeTextDocument(folder.path(), QStringLiteral("twenty"), pages);
    if (docx.isEmpty()) {
        std::printf("could not make the document\n");
        return 1;
    }
    const QString data = folder.filePath(QStringLiteral("data"));
    const QString cache = folder.filePath(QStringLiteral("cache"));
    const QString profile = folder.filePath(QStringLiteral("bare-profile"));
    const QString out = folder.filePath(QStringLiteral("bare"));
    // Both make their profiles first, as a machine that converted before has.
    bool sound = throughRunner(docx, data, cache) && bare(docx, profile, out);
    const double ours = BenchStats::medianMs(repeats, [&] { sound = throughRunner(docx, data, cache) && sound; });
    const double anchor = BenchStats::medianMs(repeats, [&] { sound = bare(docx, profile, out) && sound; });
    std::printf("Word, %d pages: runner %.0f ms (%.1f pages/s), soffice --convert-to pdf + pdftoppm -r 96 -png %.0f ms "
                "(%.1f pages/s), time ratio %.2f (goal <= 1.3)%s\n",
                pages, ours, pages * 1000.0 / ours, anchor, pages * 1000.0 / anchor, ours / anchor,
                sound ? "" : " [a run made the wrong number of pages]");
    const int live = LiveShowBench::run();
    return sound && live == 0 ? 0 : 1;
}
