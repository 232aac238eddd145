#include "OvWindowTestSupport.h"

#include "shell/OvLogCategories.h"
#include "shell/OvLogMsgManage.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvLogMsgDisPlayDlg.h"
#include "smalldialogs/OvLogRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

OvLogMsgManage::Options optionsIn(const QTemporaryDir &dir)
{
    OvLogMsgManage::Options options;
    options.logFolder = dir.path();
    options.subscribeToBus = false;
    return options;
}

QStringList ownLogFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
}

QString readUtf8(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(LogMsgManage, LineHasTabSeparatedFieldsEndingInTabAndNewline)
{
    OvLogMessage message;
    message.time = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 12));
    message.level = 4;
    message.module = 2048;
    message.category = QStringLiteral("Orvane");
    message.text = QStringLiteral("frame late");
    EXPECT_EQ(OvLogMsgManage::formatLine(message),
              QStringLiteral("2024-03-05 07:08:09:012\t警告\t内核\tOrvane\tframe late\t\n"));
}

TEST(LogMsgManage, TitlesTable)
{
    struct Case { int value; const char *level; const char *module; };
    const Case cases[] = {{1, "调试", "全局"}, {2, "信息", "工程"}, {4, "警告", "媒体"}, {8, "错误", "预案"},
                          {16, "全部", "节目"}, {4096, "全部", "W6协控"}, {3, "全部", "全部"}};
    for (const Case &c : cases) {
        EXPECT_EQ(logLevelTitle(c.value), QString::fromUtf8(c.level)) << c.value;
        EXPECT_EQ(moduleTitle(c.value), QString::fromUtf8(c.module)) << c.value;
    }
    EXPECT_EQ(logCategoryTitle(QStringLiteral("SDNetWork")), QStringLiteral("自组网"));
    EXPECT_EQ(logCategoryTitle(QStringLiteral("Unknown")), QStringLiteral("Unknown"));
    EXPECT_EQ(QString::fromLatin1(orvaneCategory().categoryName()), QStringLiteral("Orvane"));
    EXPECT_EQ(QString::fromLatin1(timingCategory().categoryName()), QStringLiteral("Timing"));
}

TEST(LogMsgManage, CoreLinesTable)
{
    struct Case { const char *line; bool kept; int level; const char *text; };
    const Case cases[] = {
        {"4*####*device lost", true, 4, "device lost"},
        {"2*####*ok", true, 2, "ok"},
        {"8*####*", true, 8, ""},
        {"1*####*noise", false, 0, ""},
        {"16*####*x", false, 0, ""},
        {"4 no separator", false, 0, ""},
        {"2*####*a*####*b", true, 2, "a"},
        {"x*####*y", false, 0, ""},
    };
    for (const Case &c : cases) {
        int level = 0;
        QString text;
        EXPECT_EQ(OvLogMsgManage::parseCoreLine(QString::fromUtf8(c.line), &level, &text), c.kept) << c.line;
        if (c.kept) {
            EXPECT_EQ(level, c.level) << c.line;
            EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.line;
        }
    }
}

TEST(LogMsgManage, WritesUtf8LinesAndListsMessagesAboveTheMinimumLevel)
{
    QTemporaryDir dir;
    OvLogMsgManage manager(optionsIn(dir));
    manager.debug(1, QStringLiteral("hidden"));
    manager.info(2, QStringLiteral("工程已打开 ü"));
    manager.warning(4, QStringLiteral("w"));
    ASSERT_TRUE(manager.flush());
    const QList<OvLogMessagePtr> listed = manager.messages();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(0)->text, QStringLiteral("工程已打开 ü"));
    EXPECT_TRUE(listed.at(0)->category.isEmpty());
    EXPECT_EQ(OvLogStore::instance(), &manager);
    const QString content = readUtf8(manager.currentLogFile());
    EXPECT_TRUE(content.contains(QStringLiteral("\t信息\t工程\tdefault\t工程已打开 ü\t\n")));
    EXPECT_FALSE(content.contains(QStringLiteral("hidden")));
    EXPECT_TRUE(OvLogMsgManage::isOwnLogFileName(QFileInfo(manager.currentLogFile()).fileName()));
}

TEST(LogMsgManage, DebugMessagesAreKeptWhenDebugInfoIsOn)
{
    QTemporaryDir dir;
    OvLogMsgManage::Options options = optionsIn(dir);
    options.debugInfo = true;
    OvLogMsgManage manager(options);
    EXPECT_EQ(manager.minimumLevel(), 1);
    manager.debug(1, QStringLiteral("now visible"));
    ASSERT_TRUE(manager.flush());
    ASSERT_EQ(manager.messages().size(), 1);
}

TEST(LogMsgManage, NewFileIsBegunOnceTheCharacterLimitIsReached)
{
    QTemporaryDir dir;
    OvLogMsgManage::Options options = optionsIn(dir);
    options.maxFileChars = 100;
    OvLogMsgManage manager(options);
    // Each line is longer than 50 characters: the second passes the limit and
    // stays in the first file; the third begins a new one.
    const QString text(40, QLatin1Char('x'));
    manager.info(1, text);
    ASSERT_TRUE(manager.flush());
    const QString first = manager.currentLogFile();
    manager.info(1, text);
    ASSERT_TRUE(manager.flush());
    EXPECT_EQ(manager.currentLogFile(), first);
    QThread::msleep(2);   // file names carry milliseconds
    manager.info(1, text);
    ASSERT_TRUE(manager.flush());
    EXPECT_NE(manager.currentLogFile(), first);
    EXPECT_EQ(readUtf8(first).count(QLatin1Char('\n')), 2);
    EXPECT_EQ(ownLogFiles(dir.path()).size(), 2);
}

TEST(LogMsgManage, PurgeDeletesOnlyTheProgramsOwnOldLogFiles)
{
    QTemporaryDir dir;
    const QStringList names = {QStringLiteral("20240101000000000.log"), QStringLiteral("20240101000000001.log"),
                               QStringLiteral("other.log"), QStringLiteral("2024010100000000.log"),
                               QStringLiteral("20240101000000002.txt")};
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QDateTime now = QDateTime::currentDateTime();
    // Every file is "born" now; seen from ten days later, the own ones are old.
    EXPECT_EQ(OvLogMsgManage::purgeOldLogs(dir.path(), now.addDays(10)), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("other.log"))));
    // Seen from now, nothing is old.
    QFile fresh(dir.filePath(QStringLiteral("20240101000000003.log")));
    ASSERT_TRUE(fresh.open(QIODevice::WriteOnly));
    fresh.close();
    EXPECT_EQ(OvLogMsgManage::purgeOldLogs(dir.path(), now), 0);
}

TEST(LogMsgManage, FullListIsTrimmedToTheNewestHalfBeforeTheNewMessageJoins)
{
    QTemporaryDir dir;
    OvLogMsgManage manager(optionsIn(dir));
    for (int i = 0; i < 1000; ++i)
        manager.info(1, QString::number(i));
    ASSERT_TRUE(manager.flush(20000));
    ASSERT_EQ(manager.messages().size(), 1000);
    manager.info(1, QStringLiteral("newest"));
    ASSERT_TRUE(manager.flush());
    const QList<OvLogMessagePtr> listed = manager.messages();
    ASSERT_EQ(listed.size(), 501);
    EXPECT_EQ(listed.first()->text, QStringLiteral("500"));
    EXPECT_EQ(listed.last()->text, QStringLiteral("newest"));
}

TEST(LogMsgManage, QueriesAndRemovalFollowTheFilter)
{
    QTemporaryDir dir;
    OvLogMsgManage manager(optionsIn(dir));
    manager.info(1, QStringLiteral("a"));
    manager.error(2, QStringLiteral("b"));
    manager.warning(1, QStringLiteral("c"));
    ASSERT_TRUE(manager.flush());
    EXPECT_EQ(manager.messages([](const OvLogMessage &m) { return m.module == 1; }).size(), 2);
    manager.removeMessages([](const OvLogMessage &m) { return m.level == 8; });
    EXPECT_EQ(manager.messages().size(), 2);
    manager.removeMessages();
    EXPECT_TRUE(manager.messages().isEmpty());
}

TEST(LogMsgManage, QuitWritesTheEndMarkerLastAndDropsLaterMessages)
{
    QTemporaryDir dir;
    OvLogMsgManage manager(optionsIn(dir));
    manager.info(1, QStringLiteral("before"));
    ASSERT_TRUE(manager.flush());
    manager.onAboutToQuit();
    manager.info(1, QStringLiteral("after"));
    const QStringList lines = readUtf8(manager.currentLogFile()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("######^_^ END ^_^#######\t"))) << qPrintable(lines.last());
    EXPECT_FALSE(readUtf8(manager.currentLogFile()).contains(QStringLiteral("after")));
    EXPECT_TRUE(manager.messages().isEmpty());
}

TEST(LogMsgManage, QtMessagesAreLoggedExceptDefaultCategoryWarnings)
{
    QTemporaryDir dir;
    OvLogMsgManage::Options options = optionsIn(dir);
    options.handleQtMessages = true;
    {
        OvLogMsgManage manager(options);
        qWarning("plain default warning");
        qCWarning(orvaneCategory) << "category warning";
        qCritical("critical line");
        ASSERT_TRUE(manager.flush());
        const QString content = readUtf8(manager.currentLogFile());
        EXPECT_FALSE(content.contains(QStringLiteral("plain default warning")));
        EXPECT_TRUE(content.contains(QStringLiteral("\t警告\t全局\tOrvane\tcategory warning")));
        EXPECT_TRUE(content.contains(QStringLiteral("\t错误\t全局\tdefault\tcritical line")));
    }
    // The manager put the earlier handler back.
    qWarning("after the manager");
}

TEST(LogMsgManage, CoreLinesArriveThroughTheBus)
{
    QTemporaryDir dir;
    OvLogMsgManage::Options options = optionsIn(dir);
    options.subscribeToBus = true;
    OvLogMsgManage manager(options);
    OvMsgEngine::instance()->sendMessage(2303, QStringLiteral("4*####*device lost"), false);
    OvMsgEngine::instance()->sendMessage(2303, QStringLiteral("1*####*noise"), false);
    ASSERT_TRUE(manager.flush());
    const QList<OvLogMessagePtr> listed = manager.messages();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first()->level, 4);
    EXPECT_EQ(listed.first()->module, 2048);
    EXPECT_EQ(listed.first()->text, QStringLiteral("device lost"));
}

TEST(LogMsgManage, OnAFreshInstallWarningsAndErrorsOfEveryCategoryReachTheFileAndThePanel)
{
    useTestSettingsRoot();
    OvConfiger::instance()->removeConfigValue(QStringLiteral("HandleQtMsg"));
    static const QLoggingCategory processCategory("orvane.process");
    struct Case { const QLoggingCategory &category; QtMsgType type; const char *level; };
    const Case cases[] = {
        {orvaneCategory(), QtWarningMsg, "警告"},      {networkStatusCategory(), QtWarningMsg, "警告"},
        {sdNetWorkCategory(), QtCriticalMsg, "错误"},  {timingCategory(), QtWarningMsg, "警告"},
        {processCategory, QtCriticalMsg, "错误"},
    };
    OvLogMsgManage manager;   // reads the settings like the program
    EXPECT_TRUE(OvConfiger::instance()->getConfigBool(QStringLiteral("HandleQtMsg")));
    for (const Case &c : cases) {
        const QString text = QStringLiteral("%1 needs attention").arg(QLatin1String(c.category.categoryName()));
        if (c.type == QtWarningMsg)
            qCWarning(c.category).noquote() << text;
        else
            qCCritical(c.category).noquote() << text;
    }
    ASSERT_TRUE(manager.flush());
    const QString content = readUtf8(manager.currentLogFile());
    OvLogMsgDisPlayDlg panel(nullptr, &manager);
    panel.refresh();
    const QString shown = panel.textBrowser()->toPlainText();
    for (const Case &c : cases) {
        const QString name = QLatin1String(c.category.categoryName());
        const QString text = name + QStringLiteral(" needs attention");
        EXPECT_TRUE(content.contains(QStringLiteral("\t%1\t全局\t%2\t%3\t").arg(QString::fromUtf8(c.level), name, text)))
            << qPrintable(name) << "\n" << qPrintable(content);
        EXPECT_TRUE(shown.contains(text)) << qPrintable(name) << "\n" << qPrintable(shown);
    }
}
