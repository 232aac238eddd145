// The running program keeps the machine and the displays awake: against a
// logind and a screen saver of the test's own (each on a private bus the
// program is pointed at), it holds one inhibitor of each while it runs and
// none once it has quit.
#include "support/OvDBusServiceThread.h"
#include "support/OvFakeLogind.h"
#include "support/OvPrivateDBusDaemon.h"
#include "support/OvTestPaths.h"
#include "support/OvWaitUntil.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QElapsedTimer>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

namespace HostKeepAwake {

class ScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    Q_INVOKABLE uint Inhibit(const QString &, const QString &)
    {
        QMutexLocker lock(&mutex);
        cookies.append(++next);
        return next;
    }
    Q_INVOKABLE void UnInhibit(uint cookie)
    {
        QMutexLocker lock(&mutex);
        cookies.removeAll(cookie);
    }
    int held() const
    {
        QMutexLocker lock(&mutex);
        return cookies.size();
    }
    mutable QMutex mutex;
    QList<uint> cookies;
    uint next = 0;
};

} // namespace HostKeepAwake

using namespace HostKeepAwake;

TEST(HostKeepAwake, HoldsOneInhibitorOfEachWhileItRunsAndNoneAfterItQuits)
{
    OvTest::PrivateDBusDaemon systemBus;
    OvTest::PrivateDBusDaemon sessionBus;
    ASSERT_FALSE(systemBus.address.isEmpty() || sessionBus.address.isEmpty()) << "dbus-daemon did not start";
    OvTest::DBusServiceThread<OvTest::FakeLogind> logind(systemBus.address, QStringLiteral("org.freedesktop.login1"),
                                 QStringLiteral("/org/freedesktop/login1"));
    OvTest::DBusServiceThread<ScreenSaver> screenSaver(sessionBus.address, QStringLiteral("org.freedesktop.ScreenSaver"),
                                           QStringLiteral("/org/freedesktop/ScreenSaver"));
    logind.start();
    screenSaver.start();
    ASSERT_TRUE(OvTest::waitUntil([&] { return logind.service.load() && screenSaver.service.load(); }));

    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *folder : {"config", "data", "cache", "run"})
        env.insert(QStringLiteral("XDG_%1_HOME").arg(QString::fromLatin1(folder).toUpper()),
                   home.path() + QLatin1Char('/') + QLatin1String(folder));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/run"));
    env.insert(QStringLiteral("TMPDIR"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus.address);
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus.address);
    QDir().mkpath(home.path() + QStringLiteral("/run"));
    QProcess host;
    host.setProcessEnvironment(env);
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(OvTest::buildDir() + QStringLiteral("/bin/Orvane"), QStringList());
    ASSERT_TRUE(host.waitForStarted(20000));
    QString output;
    QElapsedTimer timer;
    timer.start();
    // A loaded machine starts the program slowly.
    while (!(logind.service.load()->held() == 1 && screenSaver.service.load()->held() == 1) && timer.elapsed() < 90000
           && host.state() == QProcess::Running) {
        host.waitForReadyRead(100);
        output += QString::fromUtf8(host.readAll());
    }
    EXPECT_EQ(logind.service.load()->held(), 1) << qPrintable(output);
    EXPECT_EQ(screenSaver.service.load()->held(), 1) << qPrintable(output);
    EXPECT_EQ(logind.service.load()->whats, QStringList{QStringLiteral("sleep:idle")});

    ::kill(pid_t(host.processId()), SIGTERM);
    EXPECT_TRUE(host.waitForFinished(60000));
    output += QString::fromUtf8(host.readAll());
    EXPECT_TRUE(OvTest::waitUntil([&] { return logind.service.load()->held() == 0; }, 10000)) << qPrintable(output);
    EXPECT_TRUE(OvTest::waitUntil([&] { return screenSaver.service.load()->held() == 0; }, 10000)) << qPrintable(output);
    logind.quit();
    screenSaver.quit();
    logind.wait();
    screenSaver.wait();
}

#include "OvHostKeepAwakeTest.moc"
