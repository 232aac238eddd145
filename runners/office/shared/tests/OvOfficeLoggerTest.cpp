#include "office/shared/OvOfficeLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>
#include <QThread>

#include <sys/time.h>

#include <vector>

namespace OvOfficeLoggerTest {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void makeFileAged(const QString &path, int days)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old\r\n");
    file.close();
    const QDateTime when = QDateTime::currentDateTime().addDays(-days);
    struct timeval times[2];
    times[0].tv_sec = times[1].tv_sec = when.toSecsSinceEpoch();
    times[0].tv_usec = times[1].tv_usec = 0;
    ASSERT_EQ(utimes(QFile::encodeName(path).constData(), times), 0);
}

TEST(OvOfficeLogger, CreatesItsFolderAtOnceAndItsFileOnlyAtTheFirstLine)
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Log/Office"));
    OvOfficeLogger logger(folder);
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(OvOfficeLogger::instance(), &logger);

    OvOfficeLogger::log("Office process start...");
    const QStringList files = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^log_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d{3}_%1\\.txt$").arg(pid))
                    .match(files.first())
                    .hasMatch())
        << files.first().toStdString();
    EXPECT_EQ(logger.path(), QDir(folder).absoluteFilePath(files.first()));
}

TEST(OvOfficeLogger, EveryLineIsTimeThreeBlanksMessageAndCrLf)
{
    QTemporaryDir home;
    OvOfficeLogger logger(home.path());
    OvOfficeLogger::log("Office process start...");
    OvOfficeLogger::log("Heatbeat start ...");
    const QByteArray text = readAll(logger.path());
    const QRegularExpression line(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d {3}(.*)\\r$"));
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.last().isEmpty()) << "the file ends with a line end";
    const char *messages[] = {"Office process start... ", "Heatbeat start ... "};
    for (int i = 0; i < 2; ++i) {
        const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(lines[i]));
        ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(match.captured(1), QString::fromUtf8(messages[i]));
    }
}

struct ComposeCase
{
    QString expected;
    QString composed;
};

TEST(OvOfficeLogger, MessagesJoinAsADebugStream)
{
    const ComposeCase cases[] = {
        {QStringLiteral("Recv Msg [Open]:  文档： \"C:\\\\docs\\\\a \\\"b\\\".docx\" 缓存目录:  \"/tmp/c\" "),
         OvOfficeLogger::compose("Recv Msg [Open]: ", "文档：", QStringLiteral("C:\\docs\\a \"b\".docx"), "缓存目录: ",
                                 QStringLiteral("/tmp/c"))},
        {QStringLiteral("Recv Msg [SETPAGE]: ChangePage  -3 "), OvOfficeLogger::compose("Recv Msg [SETPAGE]: ChangePage ", -3)},
        {QStringLiteral("Recv Msg [ChangeSize]:  QSize(1920, 1080) "),
         OvOfficeLogger::compose("Recv Msg [ChangeSize]: ", QSize(1920, 1080))},
        {QStringLiteral("reason :  \"\" "), OvOfficeLogger::compose("reason : ", QString())},
    };
    for (const ComposeCase &c : cases)
        EXPECT_EQ(c.composed, c.expected);
}

TEST(OvOfficeLogger, CleanUpRemovesOnlyItsOwnOldLogs)
{
    QTemporaryDir home;
    struct Aged
    {
        const char *name;
        int days;
        bool kept;
    };
    const Aged files[] = {
        {"log_01_10_00_00_000_1.txt", 10, false}, {"log_02_10_00_00_000_2.txt", 3, true},
        {"log_03_10_00_00_000_3.txt", 20, false}, {"log_04_10_00_00_000_4.txt", 8, false},
        {"log_05_10_00_00_000_5.txt", 7, true},   {"notes.txt", 20, true},
        {"log_06.dat", 20, true},
    };
    for (const Aged &file : files)
        makeFileAged(home.filePath(QString::fromLatin1(file.name)), file.days);
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("log_old_folder.txt")));

    OvOfficeLogger logger(home.path());
    for (const Aged &file : files)
        EXPECT_EQ(QFile::exists(home.filePath(QString::fromLatin1(file.name))), file.kept) << file.name;
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("log_old_folder.txt"))).exists());
}

TEST(OvOfficeLogger, SilentWithoutFolderAndNullSafe)
{
    OvOfficeLogger::write(nullptr, QStringLiteral("nothing"));
    OvOfficeLogger::log("no logger");
    {
        OvOfficeLogger silent{QString()};
        EXPECT_TRUE(silent.path().isEmpty());
        OvOfficeLogger::log("to nowhere");
    }
    EXPECT_EQ(OvOfficeLogger::instance(), nullptr);
}

TEST(OvOfficeLogger, LinesFromManyThreadsStayWhole)
{
    QTemporaryDir home;
    OvOfficeLogger logger(home.path());
    constexpr int threadCount = 4;
    constexpr int linesEach = 200;
    std::vector<QThread *> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.push_back(QThread::create([t] {
            for (int i = 0; i < linesEach; ++i)
                OvOfficeLogger::log("thread", t, "line", i);
        }));
        threads.back()->start();
    }
    for (QThread *thread : threads) {
        thread->wait();
        delete thread;
    }
    const QList<QByteArray> lines = readAll(logger.path()).split('\n');
    ASSERT_EQ(lines.size(), threadCount * linesEach + 1);
    const QRegularExpression whole(QStringLiteral("^[-\\d: ]{19}   thread \\d line \\d+ \\r$"));
    for (int i = 0; i < threadCount * linesEach; ++i)
        ASSERT_TRUE(whole.match(QString::fromLatin1(lines[i])).hasMatch()) << lines[i].toStdString();
}

} // namespace OvOfficeLoggerTest
