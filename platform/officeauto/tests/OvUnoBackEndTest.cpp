// The UNO back end's pieces that need no office: the cell names the sheet
// model reads, and the script link's answers when the script cannot run or
// does not answer.
#include "officeauto/OvLibreOfficeExcel.h"
#include "officeauto/OvUnoBridge.h"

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
    file.write("import sys, time\nsys.stdin.readline()\nprint('{\"ok\": true}', flush=True)\n"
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

} // namespace OvUnoBackEndTest
