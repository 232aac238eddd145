// The runner program against a test local server: link id, heartbeat,
// framing, the Open kinds and every way of ending.
#include "OfficeRunnerTestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>

namespace OvOfficeRunnerLinkTest {

using namespace OfficeRunnerTest;

int countOf(const std::vector<Notification> &all, qint32 code)
{
    int count = 0;
    for (const Notification &n : all)
        count += n.code == code ? 1 : 0;
    return count;
}

TEST(OvOfficeRunnerLink, SendsItsLinkIdFirstAndEndsThirtySecondsAfterTheLastHeartbeat)
{
    RunnerLink link;
    link.start();
    ASSERT_TRUE(link.accept());
    EXPECT_EQ(link.firstBytes, link.linkId.toLocal8Bit()) << "the id alone, no envelope, no terminator";

    // Heartbeats for longer than a third of the watch: had they not re-armed
    // it, the runner would end 30 s after its start.
    QElapsedTimer sinceLast;
    for (int beat = 0; beat < 12; ++beat) {
        link.heartBeat();
        sinceLast.start();
        OvTest::turnEventsUntil([] { return false; }, 1000);
        ASSERT_EQ(link.runner.state(), QProcess::Running) << "a heartbeat keeps the runner";
    }
    link.heartBeat();
    sinceLast.start();
    ASSERT_TRUE(link.waitForExit(30000 + 2000 + 5000 + 5000));
    EXPECT_GE(sinceLast.elapsed(), 30000 - 500);
    EXPECT_EQ(link.runner.exitCode(), 0);
    ASSERT_EQ(countOf(link.notifications, 2), 1) << "RunnerExit";
    EXPECT_TRUE(link.logText().contains(QStringLiteral("No heartbeat detected, process exit.")));
}

TEST(OvOfficeRunnerLink, WithoutAServerItLogsOnceAndEndsPromptly)
{
    RunnerLink link({}, false);
    link.start();
    ASSERT_TRUE(link.waitForExit(15000));
    EXPECT_EQ(link.runner.exitCode(), 0);
    const QString log = link.logText();
    EXPECT_EQ(log.count(QStringLiteral("connect server failed, server name: ")), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("connect server failed, server name:  \"%1\"").arg(link.serverName)));
}

TEST(OvOfficeRunnerLink, AnotherProductWordTakesTheTrialPathAndLinksNothing)
{
    RunnerLink link;
    link.start({QStringLiteral("orvane"), link.serverName, link.linkId});
    ASSERT_TRUE(link.waitForExit(15000));
    EXPECT_NE(link.runner.exitCode(), 0);
    EXPECT_FALSE(link.server.hasPendingConnections());
    EXPECT_TRUE(link.logText().isEmpty());
}

TEST(OvOfficeRunnerLink, FramesEnvelopesWhateverTheReadsCutAndQuitsInOrder)
{
    RunnerLink link;
    link.start();
    ASSERT_TRUE(link.accept());
    // A heartbeat and two messages in one write; before any Open they reach no converter.
    link.sendRaw(OvRecordEnvelope::heartBeat() + OvRecordEnvelope::message(4, qint32(-3)) +
                 OvRecordEnvelope::message(3));
    // An envelope cut in two, a damaged one and an unknown type.
    const QByteArray open = OvRecordEnvelope::message(1, qint32(9), QStringLiteral("/none.docx"), QStringLiteral("/c"));
    link.sendRaw(open.left(7));
    OvTest::turnEventsUntil([] { return false; }, 300);
    link.sendRaw(open.mid(7) + QByteArray("@@not base64@@<<") + OvRecordEnvelope::message(42) +
                 OvRecordEnvelope::message(8, qint32(640), qint32(480)) + OvRecordEnvelope::message(15));
    OvTest::turnEventsUntil([&link] { return link.logText().contains(QStringLiteral("[PLAYPAUSE]")); }, 10000);
    EXPECT_EQ(link.runner.state(), QProcess::Running) << "Open of kind 9 changes nothing";

    link.send(5);
    ASSERT_TRUE(link.waitForExit(15000));
    EXPECT_EQ(link.runner.exitCode(), 0);
    EXPECT_EQ(countOf(link.notifications, 2), 1);
    EXPECT_EQ(link.notifications.size(), 1u) << "nothing but RunnerExit";

    const QString log = link.logText();
    const QStringList expected = {QStringLiteral("Heatbeat start ..."),
                                  QStringLiteral("Heatbeat start ..."),
                                  QStringLiteral("Recv Msg [SETPAGE]: ChangePage  -3 "),
                                  QStringLiteral("Recv Msg [Next]: "),
                                  QStringLiteral("Recv Msg [Open]:  文档： \"/none.docx\" 缓存目录:  \"/c\" "),
                                  QStringLiteral("Recv Msg [ChangeSize]:  QSize(640, 480) "),
                                  QStringLiteral("Recv Msg [PLAYPAUSE] "),
                                  QStringLiteral("Recv Msg [Quit]"),
                                  QStringLiteral("Quit In Thread And Kill COM Process :  0 "),
                                  QStringLiteral("OfficeRunner Exit.")};
    int from = 0;
    for (const QString &line : expected) {
        const int at = log.indexOf(line, from);
        ASSERT_GE(at, 0) << line.toStdString() << "\n" << log.toStdString();
        from = at + line.size();
    }
    EXPECT_FALSE(log.contains(QStringLiteral("Recv Msg [42")));
}

TEST(OvOfficeRunnerLink, OpenOfAWordDocumentConvertsReportsOnceAndEnds)
{
    QTemporaryDir cache;
    RunnerLink link(wordScript({page(612, 792), page(595, 842, QString()), page(595, 842)},
                               {{"Background", QJsonObject{{"objects", QJsonObject{{"Fill", QJsonObject{{"objects",
                                   QJsonObject{{"ForeColor", QJsonObject{{"properties", QJsonObject{{"RGB", 0x00FF00}}}}}}}}}}}}}}));
    // Leftovers of an earlier conversion; a file of the user's stays.
    for (const char *name : {"1.png", "7.png", "done.txt", "notes.png"}) {
        QFile file(QDir(cache.path()).filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
    }
    link.start();
    ASSERT_TRUE(link.accept());
    link.send(1, qint32(0), QStringLiteral("/docs/a.docx"), cache.path());
    ASSERT_TRUE(link.waitForExit(20000));
    EXPECT_EQ(link.runner.exitCode(), 0);
    ASSERT_EQ(countOf(link.notifications, 0), 1) << "one Converted, after the first picture";
    EXPECT_EQ(link.notifications.front().code, 0);
    EXPECT_TRUE(link.notifications.front().text.isEmpty());
    EXPECT_EQ(link.notifications.back().code, 2);

    const QDir folder(cache.path());
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name),
              (QStringList{"1.png", "2.png", "done.txt", "notes.png"}));
    EXPECT_EQ(QFileInfo(folder.filePath("done.txt")).size(), 0);
    const QImage first(folder.filePath("1.png"));
    EXPECT_EQ(first.size(), QSize(816, 1056));
    EXPECT_EQ(QImage(folder.filePath("2.png")).size(), QSize(793, 1122));
    EXPECT_EQ(first.pixelColor(2, 2), QColor(0, 255, 0)) << "the document's background under the page";
    EXPECT_EQ(first.pixelColor(408, 528), QColor(255, 0, 0)) << "the page's drawing over it";

    const QString log = link.logText();
    EXPECT_TRUE(log.contains(QStringLiteral("第2页无数据（空白页）或内容可能被压缩, 转换失败")));
    const QString calls = link.calls();
    EXPECT_GE(calls.indexOf(QStringLiteral("Quit()")), calls.indexOf(QStringLiteral("Close(int) 0")));
    EXPECT_GE(calls.indexOf(QStringLiteral("Close(int) 0")), 0);
}

TEST(OvOfficeRunnerLink, APageWhoseSizeStaysZeroIsSkippedAfterTheBoundedWait)
{
    QTemporaryDir cache;
    RunnerLink link(wordScript({page(0, 792), page(612, 792)}));
    link.start();
    ASSERT_TRUE(link.accept());
    link.send(1, qint32(0), QStringLiteral("/docs/a.docx"), cache.path());
    ASSERT_TRUE(link.waitForExit(30000));
    ASSERT_EQ(countOf(link.notifications, 0), 1);
    EXPECT_EQ(QDir(cache.path()).entryList(QDir::Files, QDir::Name), (QStringList{"1.png", "done.txt"}));
    EXPECT_EQ(QImage(QDir(cache.path()).filePath("1.png")).size(), QSize(816, 1056)) << "the second page became 1.png";
    EXPECT_TRUE(link.logText().contains(QStringLiteral("第1页没有大小, 跳过")));
}

struct FailureCase
{
    int kind;
    QJsonObject script;
    QString reason;
};

TEST(OvOfficeRunnerLink, FailedConversionsSayWhyAndTheRunnerStaysUntilQuit)
{
    const QJsonObject noPages = wordScript({page(612, 792, QString())});
    QJsonObject noWindow = wordScript({});
    noWindow["Word.Application"] = QJsonObject{{"objects", QJsonObject{{"Documents", QJsonObject{{"objects",
                                        QJsonObject{{"Open(QString,bool,bool)", QJsonObject{}}}}}}}}};
    const FailureCase cases[] = {
        {0, noPages, QStringLiteral("获取Word单页失败!")},
        {0, noWindow, QStringLiteral("获取窗口失败，请确保Word能正常使用")},
        {0, QJsonObject{{"Word.Application", QJsonObject{}}}, QStringLiteral("文件打开失败")},
        {0, QJsonObject{{"Other", QJsonObject{}}}, QStringLiteral("打开Word的COM组件失败!检查是否安装Word!")},
        {3, noPages, QStringLiteral("无法启动ppt的Com组件")},
    };
    for (const FailureCase &c : cases) {
        QTemporaryDir cache;
        RunnerLink link(c.script);
        link.start();
        ASSERT_TRUE(link.accept());
        link.send(1, qint32(c.kind), QStringLiteral("/docs/a.docx"), cache.path());
        ASSERT_TRUE(link.waitForCode(1)) << c.reason.toStdString();
        EXPECT_EQ(link.notifications.front().text, c.reason);
        EXPECT_EQ(link.runner.state(), QProcess::Running);
        EXPECT_TRUE(QDir(cache.path()).entryList(QDir::Files).isEmpty());
        link.send(5);
        ASSERT_TRUE(link.waitForExit(15000));
        EXPECT_EQ(link.runner.exitCode(), 0);
    }
}

TEST(OvOfficeRunnerLink, ASecondOpenClosesTheFirstDocumentFirst)
{
    QTemporaryDir cache;
    RunnerLink link(wordScript({page(612, 792, QString())}));
    link.start();
    ASSERT_TRUE(link.accept());
    link.send(1, qint32(0), QStringLiteral("/docs/first.docx"), cache.path());
    ASSERT_TRUE(link.waitForCode(1));
    link.send(1, qint32(0), QStringLiteral("/docs/second.docx"), cache.path());
    ASSERT_TRUE(link.waitFor([](const std::vector<Notification> &all) { return countOf(all, 1) == 2; }));
    const QStringList calls = link.calls().split('\n', Qt::SkipEmptyParts);
    const int secondOpen = calls.indexOf(QRegularExpression(QStringLiteral(".*Open.*second\\.docx.*")));
    const int firstQuit = calls.indexOf(QRegularExpression(QStringLiteral("Word\\.Application\\.Quit\\(\\).*")));
    ASSERT_GE(secondOpen, 0);
    ASSERT_GE(firstQuit, 0);
    EXPECT_LT(firstQuit, secondOpen);
    link.send(5);
    ASSERT_TRUE(link.waitForExit(15000));
}

TEST(OvOfficeRunnerLink, ALinkThatNeverEndsAnEnvelopeIsDropped)
{
    RunnerLink link;
    link.start();
    ASSERT_TRUE(link.accept());
    const QByteArray chunk(1024 * 1024, 'A');
    for (int i = 0; i < 17 && link.socket; ++i)
        link.sendRaw(chunk);
    ASSERT_TRUE(link.waitForExit(20000));
    EXPECT_EQ(link.runner.exitCode(), 0);
    EXPECT_TRUE(link.logText().contains(QStringLiteral("receive buffer overflow")));
}

} // namespace OvOfficeRunnerLinkTest
