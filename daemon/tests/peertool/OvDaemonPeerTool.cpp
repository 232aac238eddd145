// A daemon's peer network alone, as a process of its own: the daemon's
// settings and command line, its OvSDNetwork with the daemon's transfer
// policy. What OvDaemon never does by itself is asked for on standard input,
// one line at a time:
//   expect <peer key> <name> <max bytes>   take that peer's offer of <name>
//                                          (says "expecting <name>" once it will)
//   send <peer key> <path>                 send a file or a folder
// and what happens is written on standard output, one line each:
//   ready <node name>
//   connected <peer key>                   once per proven connection
//   ended <complete 0|1> <code> <path>     a transfer job ended (bus 1503)
// The suites run two of it to move files and folders between two daemons.
#include "app/OvDaemonIdentity.h"
#include "app/OvSDNetwork.h"
#include "core/OvDaemonTransfer.h"
#include "core/OvTransferExpectations.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <tuple>
#include <unistd.h>

namespace {

void say(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class PeerConsole : public QObject
{
public:
    explicit PeerConsole(OvSDNetwork &network) : network(network)
    {
        OvMsgEngine::instance()->subscribe(this, OvDaemonTransfer::JobEnded);
        auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(input, &QSocketNotifier::activated, this, &PeerConsole::readLine);
        auto *watch = new QTimer(this);
        connect(watch, &QTimer::timeout, this, &PeerConsole::tellNewConnections);
        watch->start(100);
        say(QStringLiteral("ready ") + network.nodeName());
    }
    ~PeerConsole() override { OvMsgEngine::instance()->removeReceiver(this); }

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (auto *ended = any ? any->valueAs<std::tuple<QString, QString, bool, int>>() : nullptr)
            say(QStringLiteral("ended %1 %2 %3").arg(int(std::get<2>(*ended))).arg(std::get<3>(*ended)).arg(std::get<1>(*ended)));
    }

private:
    void readLine()
    {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            // The suite is gone: so is this peer.
            QCoreApplication::exit(0);
            return;
        }
        pending.append(buffer, int(got));
        int end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            run(QString::fromUtf8(pending.left(end)).split(QLatin1Char(' ')));
            pending.remove(0, end + 1);
        }
    }
    void run(const QStringList &words)
    {
        // Peer keys hold spaces ("127.0.0.1:Orvane Y4:port"): they come with
        // "|" in their place.
        const QString key = words.value(1).replace(QLatin1Char('|'), QLatin1Char(' '));
        if (words.value(0) == QLatin1String("expect") && words.size() == 4) {
            OvTransferExpectations::process().expect(key, words[2], words[3].toULongLong());
            // The suite sends the offer only once it heard this.
            say(QStringLiteral("expecting ") + words[2]);
        } else if (words.value(0) == QLatin1String("send") && words.size() == 3)
            network.sendFiles(key, words[2]);
        else
            say(QStringLiteral("unknown ") + words.join(QLatin1Char(' ')));
    }
    void tellNewConnections()
    {
        for (const QString &name : network.connectionNames()) {
            if (!told.contains(name)) {
                told.insert(name);
                say(QStringLiteral("connected ") + QString(name).replace(QLatin1Char(' '), QLatin1Char('|')));
            }
        }
    }

    OvSDNetwork &network;
    QByteArray pending;
    QSet<QString> told;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    OvConfiger::setDefaultRegRoot(OvDaemonIdentity::settingsRoot());
    QStringList problems;
    OvDaemonNetworkOptions options = OvDaemonNetworkOptions::fromSettings(*OvConfiger::instance(), &problems);
    QString error;
    if (!options.applyArguments(app.arguments(), &error)) {
        std::fprintf(stderr, "OvDaemonPeerTool: %s\n", error.toUtf8().constData());
        return 2;
    }
    OvSDNetwork network;
    network.configureAsDaemon(options);
    network.start();
    PeerConsole console(network);
    return app.exec();
}
