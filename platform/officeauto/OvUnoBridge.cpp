#include "officeauto/OvUnoBridge.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

QJsonObject failure(const QString &why) { return QJsonObject{{"ok", false}, {"error", why}}; }

QString pythonProgram()
{
    const QString named = qEnvironmentVariable("OV_OFFICE_PYTHON");
    return named.isEmpty() ? QStringLiteral("/usr/bin/python3") : named;
}

} // namespace

OvUnoBridge::~OvUnoBridge() { stop(); }

QString OvUnoBridge::scriptPath()
{
    const QString named = qEnvironmentVariable("OV_OFFICE_UNO_SCRIPT");
    if (!named.isEmpty())
        return named;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/ov_office_uno.py");
}

bool OvUnoBridge::start(const QString &pipeName, QString *reason, const std::function<bool()> &officeRuns)
{
    const QString path = scriptPath();
    if (!QFileInfo(path).isFile()) {
        if (reason)
            *reason = QStringLiteral("the office script is missing: ") + path;
        return false;
    }
    script.setProcessChannelMode(QProcess::SeparateChannels);
    script.setReadChannel(QProcess::StandardOutput);
    script.start(pythonProgram(), {path});
    if (!script.waitForStarted(10000)) {
        if (reason)
            *reason = QStringLiteral("python did not start: ") + script.errorString();
        return false;
    }
    const QJsonObject connected = request(QStringLiteral("connect"), {{"pipe", pipeName}, {"timeoutMs", requestTimeoutMs}},
                                          requestTimeoutMs + 5000, officeRuns);
    if (officeRuns && !succeeded(connected) && !officeRuns()) {
        if (reason)
            *reason = QStringLiteral("the office ended before it listened (see its error output)");
        return false;
    }
    return succeeded(connected, reason);
}

void OvUnoBridge::stop()
{
    if (script.state() == QProcess::NotRunning)
        return;
    script.closeWriteChannel();
    if (!script.waitForFinished(3000)) {
        script.kill();
        script.waitForFinished(1000);
    }
}

namespace {
constexpr int maxAnswerBytes = 16 * 1024 * 1024;
}

qint64 OvUnoBridge::send(const QString &op, QJsonObject fields)
{
    if (script.state() != QProcess::Running)
        return 0;
    fields.insert(QStringLiteral("op"), op);
    // Every request carries its number and the script's answer repeats it:
    // the late answer of a request that was given up is dropped, never
    // taken for the answer of the next one.
    const qint64 id = ++lastRequestId;
    fields.insert(QStringLiteral("id"), id);
    script.write(QJsonDocument(fields).toJson(QJsonDocument::Compact) + '\n');
    return id;
}

bool OvUnoBridge::nextLine(QByteArray *line)
{
    const int end = pending.indexOf('\n');
    if (end < 0)
        return false;
    *line = pending.left(end);
    pending.remove(0, end + 1);
    return true;
}

bool OvUnoBridge::readWhatCame()
{
    pending += script.readAllStandardOutput();
    // An answer is a line of measures, never megabytes: a script that
    // prints without end is not waited for.
    if (pending.size() <= maxAnswerBytes)
        return true;
    pending.clear();
    return false;
}

bool OvUnoBridge::answers(const QJsonDocument &read, qint64 id)
{
    return read.isObject() && read.object().value(QStringLiteral("id")).toVariant().toLongLong() == id;
}

bool OvUnoBridge::takeAnswer(qint64 id, QJsonObject *answer)
{
    if (id <= 0 || script.state() != QProcess::Running)
        return false;
    // The event loop reads what the script writes as it comes: looking at
    // the pipe here too would cost the show's poll a call every time.
    if (script.bytesAvailable() == 0 && pending.indexOf('\n') < 0)
        return false;
    if (!readWhatCame())
        return false;
    QByteArray line;
    while (nextLine(&line)) {
        const QJsonDocument read = QJsonDocument::fromJson(line);
        if (answers(read, id)) {
            *answer = read.object();
            return true;
        }
    }
    return false;
}

void OvUnoBridge::notifyAnswers(std::function<void()> arrived)
{
    // Queued: a request waiting for its own answer reads the script's
    // output meanwhile, and must not be entered again.
    QObject::connect(&script, &QProcess::readyReadStandardOutput, &script, std::move(arrived), Qt::QueuedConnection);
}

QJsonObject OvUnoBridge::request(const QString &op, QJsonObject fields, int timeoutMs,
                                 const std::function<bool()> &keepWaiting)
{
    const qint64 id = send(op, fields);
    if (id == 0)
        return failure(QStringLiteral("the office script does not run"));
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QByteArray line;
        if (nextLine(&line)) {
            const QJsonDocument answer = QJsonDocument::fromJson(line);
            if (!answer.isObject())
                return failure(QStringLiteral("unreadable answer"));
            if (!answers(answer, id))
                continue;
            return answer.object();
        }
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0 || script.state() != QProcess::Running)
            break;
        if (keepWaiting && !keepWaiting())
            return failure(QStringLiteral("no longer waited for the answer to ") + op);
        script.waitForReadyRead(int(qMin<qint64>(left, 1000)));
        if (!readWhatCame())
            return failure(QStringLiteral("the office script's answer to ") + op + QStringLiteral(" is too long"));
    }
    return failure(script.state() == QProcess::Running ? QStringLiteral("no answer to ") + op
                                                       : QStringLiteral("the office script ended"));
}

bool OvUnoBridge::succeeded(const QJsonObject &answer, QString *reason)
{
    if (answer.value(QStringLiteral("ok")).toBool())
        return true;
    if (reason)
        *reason = answer.value(QStringLiteral("error")).toString();
    return false;
}
