#pragma once
// The stand-in cloud platform (tests/support/cloudplatform, python3-
// websockets) while it runs: the lines it printed, read as they come, the
// frames it received by type, and commands written to it. The scene test
// and the cloud bench drive it.
#include "support/OvTestPaths.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <functional>

class CloudStandIn
{
public:
    static QString python() { return QStringLiteral("/usr/bin/python3"); }
    bool start()
    {
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(python(), {OvTest::sourceDir() + QStringLiteral("/tests/support/cloudplatform/cloud_platform.py"),
                                 QStringLiteral("--port"), QStringLiteral("0")});
        if (!process.waitForStarted(10000) || !waitFor([this] { return !line(QStringLiteral("LISTENING")).isNull(); }, 20000))
            return false;
        port = line(QStringLiteral("LISTENING")).toInt();
        return port > 0;
    }
    ~CloudStandIn()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    void send(const QJsonObject &message)
    {
        process.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
        process.waitForBytesWritten(5000);
    }
    bool waitFor(const std::function<bool()> &done, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(200);
            out += QString::fromUtf8(process.readAllStandardOutput());
        }
        return done();
    }
    // The rest of the first whole line that starts with the word (a line
    // still being written, with no end yet, does not count).
    QString line(const QString &word) const
    {
        QStringList lines = out.split(QLatin1Char('\n'));
        lines.removeLast();
        for (const QString &each : lines)
            if (each.startsWith(word + QLatin1Char(' ')))
                return each.mid(word.size() + 1);
        return QString();
    }
    QList<QJsonObject> framesOf(const QString &type) const
    {
        QList<QJsonObject> found;
        QStringList lines = out.split(QLatin1Char('\n'));
        lines.removeLast();
        for (const QString &each : lines)
            if (each.startsWith(QLatin1String("FRAME "))) {
                const QJsonObject frame = QJsonDocument::fromJson(each.mid(6).toUtf8()).object();
                if (frame.value(QStringLiteral("type")).toString() == type)
                    found.append(frame);
            }
        return found;
    }
    // Sends the command and waits for the next reply of its type.
    QJsonObject ask(const QJsonObject &command, int ms = 60000)
    {
        const QString type = command.value(QStringLiteral("type")).toString();
        const int before = framesOf(type).size();
        send(command);
        waitFor([&] { return framesOf(type).size() > before; }, ms);
        const QList<QJsonObject> frames = framesOf(type);
        return frames.size() > before ? frames.last() : QJsonObject();
    }

    QProcess process;
    QString out;
    int port = 0;
};


