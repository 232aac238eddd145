#pragma once
// The runner's UNO link to its private soffice: our script
// (ov_office_uno.py, beside the runner program) run by the system Python
// with python3-uno, one JSON request and one JSON answer a line. Used on
// the thread that made it; a request that gets no answer in time, or a
// script that ended, answers {"ok": false} with the reason. Requests are
// numbered ("id") and answers that repeat another number are dropped.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <functional>

class OvUnoBridge
{
public:
    static constexpr int requestTimeoutMs = 60000;

    OvUnoBridge() = default;
    ~OvUnoBridge();
    OvUnoBridge(const OvUnoBridge &) = delete;
    OvUnoBridge &operator=(const OvUnoBridge &) = delete;

    // Starts the script and connects it to the soffice listening on the
    // pipe; given up at once when `officeRuns` answers false.
    bool start(const QString &pipeName, QString *reason = nullptr, const std::function<bool()> &officeRuns = {});
    void stop();
    bool isRunning() const { return script.state() == QProcess::Running; }

    // Waits at most `timeoutMs`, and no longer than `keepWaiting` answers
    // true (asked about once a second).
    QJsonObject request(const QString &op, QJsonObject fields = {}, int timeoutMs = requestTimeoutMs,
                        const std::function<bool()> &keepWaiting = {});
    // A request whose answer is not waited for: its number, 0 when the
    // script does not run. takeAnswer() looks, without waiting, whether it
    // came as far as the thread's event loop has read; a later request()
    // drops it.
    qint64 send(const QString &op, QJsonObject fields = {});
    bool takeAnswer(qint64 id, QJsonObject *answer);
    // Has `arrived` called, queued on this thread's event loop, each time
    // the script's answers come; never in the middle of a request.
    void notifyAnswers(std::function<void()> arrived);
    // The answer's "ok"; the reason of a failed one goes to *reason.
    static bool succeeded(const QJsonObject &answer, QString *reason = nullptr);

    // The script beside the program (OV_OFFICE_UNO_SCRIPT names another).
    static QString scriptPath();

private:
    // The next whole answer line in what was read; false when none is whole.
    bool nextLine(QByteArray *line);
    // Adds what the script wrote to what is pending; false (and nothing
    // kept) once that passes the answer bound.
    bool readWhatCame();
    // Whether a line read is the answer to request `id`.
    static bool answers(const QJsonDocument &read, qint64 id);
    QProcess script;
    QByteArray pending;
    qint64 lastRequestId = 0;
};
