#pragma once
// Stations as separate processes for the command suites: the test program
// started again for one disabled case that runs a station, driven by lines
// on its standard input and telling what happens on its standard output
// (merged with its log, so refusals can be read too).
#include "support/OvStationLines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSocketNotifier>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>
#include <unistd.h>

namespace CommandsTest {

using OvTest::runLinesUntilQuit;
using OvTest::say;

// One station process and what it has said so far. `testCase` is the
// disabled case that runs the station; the name, role, secret and the port
// to join reach it through its environment.
class StationProcess
{
public:
    StationProcess(const QString &testCase, const QString &configHome, const QString &name, int role,
                   const QByteArray &secret, quint16 connectTo = 0, const QMap<QString, QString> &more = {},
                   const QStringList &launcher = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        environment.insert(QStringLiteral("OV_STATION_NAME"), name);
        environment.insert(QStringLiteral("OV_STATION_ROLE"), QString::number(role));
        environment.insert(QStringLiteral("OV_STATION_SECRET"), QString::fromLatin1(secret));
        if (connectTo)
            environment.insert(QStringLiteral("OV_STATION_CONNECT"), QString::number(connectTo));
        for (auto entry = more.cbegin(); entry != more.cend(); ++entry)
            environment.insert(entry.key(), entry.value());
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // A launcher (a program and its arguments) runs the station, as
        // `unshare -m` does to give it a mount namespace of its own.
        QStringList arguments{QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + testCase,
                              QStringLiteral("--gtest_also_run_disabled_tests")};
        arguments = launcher + arguments;
        m_process.start(arguments.takeFirst(), arguments);
    }
    ~StationProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            send("quit");
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    StationProcess(const StationProcess &) = delete;
    StationProcess &operator=(const StationProcess &) = delete;

    void send(const QString &line) { m_process.write(line.toUtf8() + '\n'); }
    // Waits (a generous bound: it catches a hang, not slowness) until a line
    // containing the text has been said; true when it was.
    bool waitFor(const QString &text, int milliseconds = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!said().contains(text)) {
            if (timer.elapsed() > milliseconds || m_process.state() == QProcess::NotRunning)
                return said().contains(text);
            m_process.waitForReadyRead(100);
        }
        return true;
    }
    // Whether the station said it has no player core. A station without
    // one says so and ends; one with a core goes on to say its port, so the
    // wait ends at whichever comes first (a fixed wait for "nocore" cost
    // every station test its whole length).
    bool saidNoCore(int milliseconds = 60000)
    {
        const auto saidLine = [this](const QString &start) {
            return said().startsWith(start) || m_output.contains(QLatin1Char('\n') + start);
        };
        QElapsedTimer timer;
        timer.start();
        while (!saidLine(QStringLiteral("nocore")) && !saidLine(QStringLiteral("port "))) {
            if (timer.elapsed() > milliseconds || m_process.state() == QProcess::NotRunning)
                break;
            m_process.waitForReadyRead(100);
        }
        return saidLine(QStringLiteral("nocore"));
    }
    QString said()
    {
        m_output += QString::fromUtf8(m_process.readAll());
        return m_output;
    }
    int count(const QString &text) { return said().count(text); }
    // The text that follows "<label> " on the first line that starts with
    // it (a log line may hold the label further on: "discovery port 5, ...").
    QString valueAfter(const QString &label)
    {
        const QString marker = QLatin1Char('\n') + label + QLatin1Char(' ');
        const auto lineAt = [this, &marker] {
            const QString text = QLatin1Char('\n') + said();
            return text.indexOf(marker);
        };
        QElapsedTimer timer;
        timer.start();
        while (lineAt() < 0 && timer.elapsed() < 60000 && m_process.state() != QProcess::NotRunning)
            m_process.waitForReadyRead(100);
        const int found = lineAt();
        if (found < 0)
            return QString();
        const int at = found + marker.size() - 1;
        return said().mid(at, said().indexOf('\n', at) - at).trimmed();
    }
    quint16 port() { return quint16(valueAfter(QStringLiteral("port")).toUInt()); }
    // Sends the line and answers the text after "<marker> " on the first
    // such line the station says after it (empty when none comes within a
    // generous bound).
    QString answerTo(const QString &line, const QString &marker)
    {
        const QString label = marker + QLatin1Char(' ');
        const int before = count(label);
        send(line);
        QElapsedTimer waited;
        waited.start();
        while (count(label) == before && waited.elapsed() < 30000)
            waitFor(QStringLiteral("(a line no station says)"), 100);
        const QString text = said();
        int at = -1;
        for (int seen = 0; seen <= before; ++seen)
            at = text.indexOf(label, at + 1);
        if (at < 0)
            return QString();
        at += label.size();
        return text.mid(at, text.indexOf(QLatin1Char('\n'), at) - at).trimmed();
    }
    // Asks the question until the station's last answer (the text after
    // "<question> " on its line) is the expected one, within a generous
    // bound (it catches a hang, not slowness); answers the last answer.
    QString askUntil(const QString &question, const QString &expected)
    {
        const QString marker = question + QLatin1Char(' ');
        QString seen;
        QElapsedTimer waited;
        waited.start();
        while (seen != expected && waited.elapsed() < 60000) {
            const int answers = count(marker);
            send(question);
            while (count(marker) == answers && waited.elapsed() < 60000)
                waitFor(QStringLiteral("(a line no station says)"), 100);
            const QString text = said();
            const int at = text.lastIndexOf(marker) + marker.size();
            seen = text.mid(at, text.indexOf('\n', at) - at).trimmed();
            if (seen != expected)
                QThread::msleep(100);
        }
        return seen;
    }

private:
    QProcess m_process;
    QString m_output;
};

// A master and its slave station processes, once started: whether they
// joined, and what they said.
struct StationProcesses
{
    // Every slave joined and the master sees them all.
    bool joined()
    {
        for (auto &slave : slaves)
            if (!slave->waitFor(QStringLiteral("joined")))
                return false;
        master->send(QStringLiteral("peers"));
        return master->waitFor(QStringLiteral("peers %1").arg(slaves.size()));
    }
    // What every station said, for a failure message.
    QString all()
    {
        QString text = QStringLiteral("master:\n") + master->said();
        for (auto &slave : slaves)
            text += QStringLiteral("\nslave:\n") + slave->said();
        return text.right(8000);
    }

    static constexpr int masterRole = 2;
    static constexpr int slaveRole = 8;
    QTemporaryDir homes;
    std::unique_ptr<StationProcess> master;
    std::vector<std::unique_ptr<StationProcess>> slaves;
};

} // namespace CommandsTest
