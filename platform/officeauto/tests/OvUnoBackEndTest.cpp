// The UNO back end's pieces that need no office: the cell names the sheet
// model reads, and the script link's answers when the script cannot run or
// does not answer.
#include "officeauto/OvLibreOfficeExcel.h"
#include "officeauto/OvUnoBridge.h"

#include "support/OvWaitUntil.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace OvUnoBackEndTest {

TEST(OvLibreOfficeExcel, CellNamesReadAsZeroBasedColumnAndRow)
{
    struct Case
    {
        const char *name;
        QPoint index;
    };
    const Case cases[] = {
        {"A1", {0, 0}},      {"Z1", {25, 0}},   {"AA1", {26, 0}},   {"ZZ100", {701, 99}}, {"AAA7", {702, 6}},
        {"C250", {2, 249}},  {"", {-1, -1}},    {"A", {-1, -1}},    {"12", {-1, -1}},     {"A0", {-1, -1}},
        {"a1", {-1, -1}},    {"A-1", {-1, -1}}, {"A+1", {-1, -1}},  {"AAAAA1", {-1, -1}}, {"A1B", {-1, -1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvLibreOfficeExcel::cellIndex(QString::fromLatin1(c.name)), c.index) << c.name;
}

TEST(OvUnoBridge, AMissingOrSilentScriptAnswersWithAReason)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("none.py"));
    qputenv("OV_OFFICE_UNO_SCRIPT", missing.toLocal8Bit());
    QString reason;
    {
        OvUnoBridge bridge;
        EXPECT_FALSE(bridge.start(QStringLiteral("pipe"), &reason));
        EXPECT_TRUE(reason.contains(missing)) << reason.toStdString();
        EXPECT_FALSE(OvUnoBridge::succeeded(bridge.request(QStringLiteral("state")), &reason));
        EXPECT_EQ(reason, QStringLiteral("the office script does not run"));
    }
    // A script that connects, then never answers: a request gives up in
    // time and says which; a script that ends is said to have ended.
    const QString silent = folder.filePath(QStringLiteral("silent.py"));
    QFile file(silent);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import json, sys, time\nrequest = json.loads(sys.stdin.readline())\n"
               "print(json.dumps({'ok': True, 'id': request['id']}), flush=True)\n"
               "line = sys.stdin.readline()\nif 'quit' in line:\n    sys.exit(0)\ntime.sleep(30)\n");
    file.close();
    qputenv("OV_OFFICE_UNO_SCRIPT", silent.toLocal8Bit());
    {
        OvUnoBridge bridge;
        ASSERT_TRUE(bridge.start(QStringLiteral("pipe"), &reason)) << reason.toStdString();
        EXPECT_FALSE(OvUnoBridge::succeeded(bridge.request(QStringLiteral("state"), {}, 300), &reason));
        EXPECT_EQ(reason, QStringLiteral("no answer to state"));
    }
    {
        OvUnoBridge bridge;
        ASSERT_TRUE(bridge.start(QStringLiteral("pipe"), &reason)) << reason.toStdString();
        EXPECT_FALSE(OvUnoBridge::succeeded(bridge.request(QStringLiteral("quit"), {}, 5000), &reason));
        EXPECT_EQ(reason, QStringLiteral("the office script ended"));
    }
    qunsetenv("OV_OFFICE_UNO_SCRIPT");
}

// A script that answers every request with its op, the op `slow` only
// after `seconds`; the bridges made next start it.
bool useEchoScript(const QTemporaryDir &folder, const char *slow, const char *seconds)
{
    const QString script = folder.filePath(QStringLiteral("echo.py"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray("import json, sys, time\n"
                          "for line in sys.stdin:\n"
                          "    request = json.loads(line)\n"
                          "    if request['op'] == '") + slow + "':\n"
               "        time.sleep(" + seconds + ")\n"
               "    print(json.dumps({'ok': True, 'id': request['id'], 'op': request['op']}), flush=True)\n");
    qputenv("OV_OFFICE_UNO_SCRIPT", script.toLocal8Bit());
    return true;
}

// An answer not waited for is told from the event loop, never while a
// request waits for its own, and taken once it came; one given up is not.
TEST(OvUnoBridge, AnAnswerNotWaitedForIsToldFromTheEventLoopAndTaken)
{
    QTemporaryDir folder;
    ASSERT_TRUE(useEchoScript(folder, "late", "0.3"));
    OvUnoBridge bridge;
    QString reason;
    ASSERT_TRUE(bridge.start(QStringLiteral("pipe"), &reason)) << reason.toStdString();
    bool inRequest = false;
    int told = 0, toldInRequest = 0;
    bridge.notifyAnswers([&] {
        ++told;
        toldInRequest += inRequest ? 1 : 0;
    });
    // Given up: the answer of the late one comes while the next request
    // waits, which reads past it.
    const qint64 givenUp = bridge.send(QStringLiteral("late"));
    ASSERT_GT(givenUp, 0);
    inRequest = true;
    EXPECT_TRUE(OvUnoBridge::succeeded(bridge.request(QStringLiteral("now"), {}, 10000)));
    inRequest = false;
    EXPECT_EQ(toldInRequest, 0) << "told inside a request";
    QJsonObject answer;
    EXPECT_FALSE(bridge.takeAnswer(givenUp, &answer)) << "a given-up answer was taken";

    // What was told of the answers read inside the request runs first.
    QCoreApplication::processEvents();
    const qint64 awaited = bridge.send(QStringLiteral("late"));
    const int before = told;
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return told > before && bridge.takeAnswer(awaited, &answer); }, 10000));
    EXPECT_EQ(answer.value(QStringLiteral("op")).toString(), QStringLiteral("late"));
    qunsetenv("OV_OFFICE_UNO_SCRIPT");
}

// A request given up in time leaves its answer to come late: the next
// request reads its own answer, not that one.
TEST(OvUnoBridge, ALateAnswerIsNeverTakenForTheNextOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(useEchoScript(folder, "slow", "1.0"));
    OvUnoBridge bridge;
    QString reason;
    ASSERT_TRUE(bridge.start(QStringLiteral("pipe"), &reason)) << reason.toStdString();
    EXPECT_FALSE(OvUnoBridge::succeeded(bridge.request(QStringLiteral("slow"), {}, 200), &reason));
    EXPECT_EQ(reason, QStringLiteral("no answer to slow"));
    for (const char *op : {"state", "next", "state"}) {
        const QJsonObject answer = bridge.request(QString::fromLatin1(op), {}, 10000);
        EXPECT_TRUE(OvUnoBridge::succeeded(answer));
        EXPECT_EQ(answer.value(QStringLiteral("op")).toString(), QString::fromLatin1(op));
    }
    qunsetenv("OV_OFFICE_UNO_SCRIPT");
}

} // namespace OvUnoBackEndTest
