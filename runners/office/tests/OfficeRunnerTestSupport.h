#pragma once
// The main program's end of an office runner link, for the runner's tests:
// a local server, the real OvOfficeRunner program started against it with
// a private data folder (and a scripted office where asked), and readers of
// what the runner sends and logs.
#include "envelope/OvEnvelopeReader.h"
#include "envelope/OvRecordEnvelope.h"
#include "support/OvTestPaths.h"
#include "support/OvWaitUntil.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <vector>

namespace OfficeRunnerTest {

struct Notification
{
    qint32 code = -1;
    QString text;
};

inline QString runnerProgram() { return OvTest::buildDir() + QStringLiteral("/bin/OvOfficeRunner"); }

inline std::vector<Notification> readNotifications(OvEnvelopeReader &reader, const QByteArray &bytes)
{
    std::vector<Notification> out;
    reader.append(bytes);
    for (;;) {
        QByteArray record;
        const auto status = reader.next(&record);
        if (status == OvEnvelopeReader::Status::NeedMore || status == OvEnvelopeReader::Status::Overflow)
            return out;
        if (status != OvEnvelopeReader::Status::Record)
            continue;
        QDataStream stream(record);
        stream.setVersion(OvRecordEnvelope::streamVersion);
        Notification notification;
        stream >> notification.code >> notification.text;
        out.push_back(notification);
    }
}

class RunnerLink
{
public:
    // A script for the scripted office, or none: the real LibreOffice.
    explicit RunnerLink(const QJsonObject &script = {}, bool listen = true)
    {
        serverName = QUuid::createUuid().toString();
        linkId = QUuid::createUuid().toString();
        if (listen)
            server.listen(serverName);
        if (!script.isEmpty()) {
            QFile file(home.filePath(QStringLiteral("script.json")));
            file.open(QIODevice::WriteOnly);
            file.write(QJsonDocument(script).toJson());
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The runner's windows are its own display's, never the tests' one.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("OV_RUNNER_SLOT"), QStringLiteral("office1"));
        if (!script.isEmpty())
            environment.insert(QStringLiteral("OV_OFFICE_AUTOMATION_SCRIPT"), home.filePath(QStringLiteral("script.json")));
        environment.insert(QStringLiteral("OV_OFFICE_AUTOMATION_LOG"), home.filePath(QStringLiteral("calls.txt")));
        runner.setProcessEnvironment(environment);
        runner.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    ~RunnerLink()
    {
        if (runner.state() != QProcess::NotRunning) {
            runner.kill();
            runner.waitForFinished(5000);
        }
    }

    void start(const QStringList &arguments = {})
    {
        runner.start(runnerProgram(),
                     arguments.isEmpty() ? QStringList{QStringLiteral("Orvane"), serverName, linkId} : arguments);
    }

    // Waits for the runner's connection and reads its first bytes.
    bool accept(int timeoutMs = 10000)
    {
        if (!OvTest::turnEventsUntil([this] { return server.hasPendingConnections(); }, timeoutMs))
            return false;
        socket = server.nextPendingConnection();
        OvTest::turnEventsUntil([this] { return socket->bytesAvailable() >= linkId.size(); }, 3000);
        firstBytes = socket->readAll();
        return true;
    }

    void sendRaw(const QByteArray &bytes)
    {
        socket->write(bytes);
        socket->flush();
    }

    template <class... Fields>
    void send(qint32 type, const Fields &...fields)
    {
        sendRaw(OvRecordEnvelope::message(type, fields...));
    }

    void heartBeat() { sendRaw(OvRecordEnvelope::heartBeat()); }

    // Reads what arrived until the predicate holds over all notifications.
    bool waitFor(const std::function<bool(const std::vector<Notification> &)> &done, int timeoutMs = 20000)
    {
        return OvTest::turnEventsUntil([&] {
            collect();
            return done(notifications);
        }, timeoutMs);
    }

    bool waitForCode(qint32 code, int timeoutMs = 20000)
    {
        return waitFor([code](const std::vector<Notification> &all) {
            for (const Notification &n : all)
                if (n.code == code)
                    return true;
            return false;
        }, timeoutMs);
    }

    void collect()
    {
        if (socket && socket->bytesAvailable() > 0) {
            for (const Notification &n : readNotifications(reader, socket->readAll()))
                notifications.push_back(n);
        }
    }

    bool waitForExit(int timeoutMs)
    {
        return OvTest::turnEventsUntil([this] {
            collect();
            return runner.state() == QProcess::NotRunning;
        }, timeoutMs);
    }

    QString logText() const
    {
        const QDir logs(home.filePath(QStringLiteral("data/Orvane Y4/Log/Office")));
        QString text;
        for (const QString &name : logs.entryList({QStringLiteral("log_*.txt")}, QDir::Files)) {
            QFile file(logs.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromLocal8Bit(file.readAll());
        }
        return text;
    }

    QString calls() const
    {
        QFile file(home.filePath(QStringLiteral("calls.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir home;
    QLocalServer server;
    QPointer<QLocalSocket> socket;
    QProcess runner;
    QString serverName;
    QString linkId;
    QByteArray firstBytes;
    OvEnvelopeReader reader;
    std::vector<Notification> notifications;
};

// A scripted Word of `pages` pages: nullptr entries are pages without drawing.
inline QJsonObject wordScript(const QList<QJsonObject> &pages, const QJsonObject &documentExtra = {})
{
    QJsonArray items;
    for (const QJsonObject &page : pages)
        items.append(page);
    QJsonObject pagesObject{{"properties", QJsonObject{{"Count", pages.size()}}},
                            {"objects", QJsonObject{{"Item(int)", items}}}};
    QJsonObject window{{"objects", QJsonObject{{"View", QJsonObject{}},
                                               {"ActivePane", QJsonObject{{"objects", QJsonObject{{"Pages", pagesObject}}}}}}}};
    QJsonObject docObjects{{"ActiveWindow", window}};
    for (auto it = documentExtra.begin(); it != documentExtra.end(); ++it)
        docObjects.insert(it.key(), it.value());
    QJsonObject document{{"objects", docObjects}};
    QJsonObject application{{"objects", QJsonObject{{"Documents", QJsonObject{{"objects", QJsonObject{
                                                                     {"Open(QString,bool,bool)", document}}}}}}}};
    return QJsonObject{{"Word.Application", application}};
}

inline QJsonObject page(int width, int height, const QString &color = QStringLiteral("#ff0000"))
{
    QJsonObject properties{{"Width", width}, {"Height", height}};
    if (!color.isEmpty())
        properties.insert("EnhMetaFileBits",
                          QJsonObject{{"picture", QJsonObject{{"width", width * 4 / 3}, {"height", height * 4 / 3},
                                                              {"color", color}}}});
    return QJsonObject{{"properties", properties}};
}

} // namespace OfficeRunnerTest
