// The library's by-name entry for host programs and scripts that move files
// between stations through the station network, and watch them on the
// update dialog's page:
//   make=<folder>:<files>:<large MiB>  makes a folder of that many files in
//                       nested sub-folders, one of them empty and one large
//                       clip; "files=<n> bytes=<total>"
//   send=<peer key>:<path>  sends the path to that station, shown on a
//                       page of its own
//   sent=<ms>           waits (default 10 min) until every station's row on
//                       that page has its outcome; "<peer key>=<state text>
//                       done=<files done>/<files>", one per station, ";"
//   received=<ms>       waits (default 10 min) for a job received here to end;
//                       "path=<stored path> complete=<0|1> code=<code>
//                       jobs=<jobs received so far>"
#include "project/OvFileTransferPage.h"
#include "project/OvFileTransferTopLevelItem.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvStartupHooks.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <memory>
#include <tuple>

namespace {

// The ends of the jobs received here (bus 2526 naming another station).
class ReceivedJobs : public QObject
{
public:
    ReceivedJobs() { OvMsgEngine::instance()->subscribe(this, OvFileTransferPage::JobEnded); }
    QList<std::tuple<QString, QString, bool, int>> ends;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const auto *end = any ? any->valueAs<std::tuple<QString, QString, bool, int>>() : nullptr;
        // The receiving side stores under its own path; the sender names the
        // path it sent, which lies outside this station's storage.
        if (end && !m_sent.contains(std::get<1>(*end)))
            ends.append(*end);
    }

public:
    QStringList m_sent;
};

ReceivedJobs &received()
{
    static ReceivedJobs *jobs = new ReceivedJobs;
    return *jobs;
}

const bool watchFromStart = earlySingletonHooks().add(OvEarlySingleton::StationSeams, [] { received(); });

std::unique_ptr<OvFileTransferPage> &page()
{
    static std::unique_ptr<OvFileTransferPage> shown;
    return shown;
}

bool writeRandom(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(int(qMin<qint64>(bytes, 1 << 20)), Qt::Uninitialized);
    for (qint64 left = bytes; left > 0; left -= block.size()) {
        if (left < block.size())
            block.resize(int(left));
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

QString makeFolder(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char(':'));
    const QString folder = parts.value(0);
    const int files = qMax(2, parts.value(1).toInt());
    const qint64 largeMb = parts.value(2).toLongLong();
    qint64 total = 0;
    for (int i = 0; i < files; ++i) {
        const QString sub = folder + QStringLiteral("/part%1/set%2").arg(i % 5).arg(i % 3);
        if (!QDir().mkpath(sub))
            return QStringLiteral("failed");
        QString path = sub + QStringLiteral("/file%1.dat").arg(i);
        qint64 size = 1000 + (i * 7919) % 200000;
        if (i == 0)
            size = 0;
        if (i == 1) {
            path = folder + QStringLiteral("/clip.mov");
            size = largeMb << 20;
        }
        if (!writeRandom(path, size))
            return QStringLiteral("failed");
        total += size;
    }
    return QStringLiteral("files=%1 bytes=%2").arg(files).arg(total);
}

QString send(const QString &argument)
{
    const QString peer = argument.section(QLatin1Char(':'), 0, 1);
    const QString path = argument.section(QLatin1Char(':'), 2);
    if (!page())
        page() = std::make_unique<OvFileTransferPage>();
    received().m_sent.append(path);
    OvSDNetwork::shared()->sendFiles(peer, {path});
    return QStringLiteral("ok");
}

bool rowsEnded()
{
    OvFileTransferPage *shown = page().get();
    if (!shown || shown->stations().isEmpty())
        return false;
    for (const QString &peer : shown->stations()) {
        const QString text = shown->targetWidget(peer)->stateText();
        if (text != OvFileTransferTopLevelItem::tr("传输完成") && text != OvFileTransferTopLevelItem::tr("传输失败")
            && text != OvFileTransferTopLevelItem::tr("空间不足"))
            return false;
    }
    return true;
}

QString sent(const QString &argument)
{
    waitForHostState(rowsEnded, argument.isEmpty() ? 600000 : argument.toInt());
    if (!page())
        return QStringLiteral("none");
    QStringList rows;
    for (const QString &peer : page()->stations()) {
        int done = 0;
        const QList<OvFileTransferRecordPtr> records = page()->records(peer);
        for (const OvFileTransferRecordPtr &record : records)
            done += record->state == OvFileTransferRecord::Done ? 1 : 0;
        rows << QStringLiteral("%1=%2 done=%3/%4").arg(peer, page()->targetWidget(peer)->stateText()).arg(done).arg(records.size());
    }
    return rows.join(QLatin1Char(';'));
}

QString receivedJob(const QString &argument)
{
    waitForHostState([] { return !received().ends.isEmpty(); }, argument.isEmpty() ? 600000 : argument.toInt());
    if (received().ends.isEmpty())
        return QStringLiteral("none");
    const auto &end = received().ends.first();
    return QStringLiteral("path=%1 complete=%2 code=%3 jobs=%4")
        .arg(std::get<1>(end))
        .arg(int(std::get<2>(end)))
        .arg(std::get<3>(end))
        .arg(received().ends.size());
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    received();
    if (command == QLatin1String("make"))
        return makeFolder(argument);
    if (command == QLatin1String("send"))
        return send(argument);
    if (command == QLatin1String("sent"))
        return sent(argument);
    if (command == QLatin1String("received"))
        return receivedJob(argument);
    *known = false;
    return QStringLiteral("unknown");
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvTransferHostCommand(const char *command, const char *argument,
                                                                            char *answer, int answerSize)
{
    bool known = false;
    const QString text = run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
