// The media library's "转码助手" button in the test host on a private Xvfb
// display starts the transcoding assistant built beside it: its single
// instance then answers in the host's temporary folder.
#include "HostSceneRun.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

namespace HostAssistantButton {

// The OvAssistant processes whose HOME is the scene's: the one the button started.
QList<qint64> assistantsOf(const QString &home)
{
    QList<qint64> found;
    const QString program = QFileInfo(OvTest::buildDir() + QStringLiteral("/bin/OvAssistant")).canonicalFilePath();
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != program)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains("HOME=" + home.toUtf8()))
            found << pid.toLongLong();
    }
    return found;
}

TEST(HostAssistantButtonScene, TheButtonStartsTheAssistant)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir home;
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    const QString out = HostSceneRun::runHost(
        display, home,
        {"--product", "AssistantScene", "--project", "create=" + home.filePath(QStringLiteral("project/Scene")),
         "--library", "assistant", "--editor", "quit", "--quit-after", "200000"});
    EXPECT_EQ(HostSceneRun::answer(out, QStringLiteral("LIBRARY"), QStringLiteral("assistant")),
              QStringLiteral("enabled=1 tip=转码助手"))
        << qPrintable(out);
    // The assistant outlives the host (it was started detached); its guard
    // listens in the host's temporary folder.
    bool answered = false;
    for (int i = 0; i < 100 && !answered; ++i) {
        QLocalSocket socket;
        socket.connectToServer(home.filePath(QStringLiteral("OvAssistantAPP")));
        answered = socket.waitForConnected(200);
        if (!answered)
            QThread::msleep(100);
    }
    EXPECT_TRUE(answered);
    const QList<qint64> started = assistantsOf(home.path());
    EXPECT_EQ(started.size(), 1);
    for (qint64 pid : started)
        ::kill(pid_t(pid), SIGTERM);
}

} // namespace HostAssistantButton
