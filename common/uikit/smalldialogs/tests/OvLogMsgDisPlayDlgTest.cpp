#include "smalldialogs/OvLogMemoryStore.h"
#include "smalldialogs/OvLogMsgDisPlayDlg.h"

#include "ovconfig/OvConfiger.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvQtPrinters.h"

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {
OvLogRecordPtr record(int level, const QString &text, const QString &category = QString(), int module = 1)
{
    auto r = std::make_shared<OvLogRecord>();
    r->level = level;
    r->text = text;
    r->category = category;
    r->module = module;
    r->time = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 12));
    return r;
}

QStringList shownLines(const OvLogMsgDisPlayDlg &dlg)
{
    return dlg.textBrowser()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
}

class OvLogMsgDisPlayDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = std::make_unique<OvConfiger>(OvConfigLocations::underRoot(dir.path()));
        config->loadConfig();
    }
    QTemporaryDir dir;
    std::unique_ptr<OvConfiger> config;
    OvLogMemoryStore store;
};

TEST_F(OvLogMsgDisPlayDlgTest, LinesAreColouredByLevel)
{
    struct Case { int level; const char *colour; };
    for (const Case &c : {Case{1, "f3f3ef"}, Case{2, "f3f3f8"}, Case{4, "ffd36d"}, Case{8, "ff3331"}, Case{16, "f3f3f8"}}) {
        const QString line = OvLogMsgDisPlayDlg::colourLine(QStringLiteral("x"), c.level);
        EXPECT_EQ(line, QStringLiteral("<span style=\" color:#%1;\">x</span>").arg(QLatin1String(c.colour))) << c.level;
    }
    store.addRecord(record(8, QStringLiteral("bad")));
    OvLogMsgDisPlayDlg dlg(nullptr, &store, config.get());
    EXPECT_TRUE(dlg.textBrowser()->toHtml().contains(QStringLiteral("#ff3331")));
}

TEST_F(OvLogMsgDisPlayDlgTest, TextIsEscapedSpacesAreNonBreakingAndBreaksStay)
{
    EXPECT_EQ(OvLogMsgDisPlayDlg::escapeHtml(QStringLiteral("<b>a & \"c\" 'd'\r\ne")),
              QStringLiteral("&lt;b&gt;a&nbsp;&amp;&nbsp;&quot;c&quot;&nbsp;&#39;d&#39;<br><br>e"));
    store.addRecord(record(2, QStringLiteral("<b>bold</b>\nnext")));
    OvLogMsgDisPlayDlg dlg(nullptr, &store, config.get());
    const QString plain = dlg.textBrowser()->toPlainText();
    EXPECT_TRUE(plain.contains(QStringLiteral("<b>bold</b>"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("\nnext")) || plain.contains(QChar(0x2028)));
}

TEST_F(OvLogMsgDisPlayDlgTest, LineTagsArePaddedByTheUtf8LengthOfTheRawCategory)
{
    auto spaces = [](int n) { return QString(n, QLatin1Char(' ')); };
    const QString time = QStringLiteral("2024-03-05 07:08:09:012 ");
    // "Timing" is 6 bytes: 3 filler spaces and the separator.
    EXPECT_EQ(OvLogMsgDisPlayDlg::formatLine(*record(4, QStringLiteral("t"), QStringLiteral("Timing"), 2)),
              time + QStringLiteral("[函数耗时]") + spaces(4) + QStringLiteral("[工程]") + spaces(4)
                  + QStringLiteral("警告") + spaces(6) + QStringLiteral("t"));
    // "NetworkStatus" is 13 bytes: the separator only.
    EXPECT_EQ(OvLogMsgDisPlayDlg::formatLine(*record(1, QStringLiteral("s"), QStringLiteral("NetworkStatus"), 4096)),
              time + QStringLiteral("[组网状态]") + spaces(1) + QStringLiteral("[W6协控]") + spaces(2)
                  + QStringLiteral("调试") + spaces(6) + QStringLiteral("s"));
    EXPECT_EQ(OvLogMsgDisPlayDlg::formatLine(*record(3, QStringLiteral("p"), QString(), 3)),
              time + QStringLiteral("[默认]") + spaces(10) + QStringLiteral("[全部]") + spaces(4)
                  + QStringLiteral("全部") + spaces(6) + QStringLiteral("p"));
}

TEST_F(OvLogMsgDisPlayDlgTest, CategoryBoxGetsOneEntryPerNewCategory)
{
    store.addRecord(record(2, QStringLiteral("a"), QStringLiteral("Timing")));
    store.addRecord(record(2, QStringLiteral("b"), QStringLiteral("Timing")));
    store.addRecord(record(2, QStringLiteral("c")));
    OvLogMsgDisPlayDlg dlg(nullptr, &store, config.get());
    ASSERT_EQ(dlg.categoryBox()->count(), 2);
    EXPECT_EQ(dlg.categoryBox()->itemText(1), QStringLiteral("函数耗时"));
    EXPECT_EQ(dlg.categoryBox()->itemData(1).toString(), QStringLiteral("Timing"));
    store.addRecord(record(2, QStringLiteral("d"), QStringLiteral("Orvane")));  // arrives as message 2301
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.categoryBox()->count() == 3; }, 2000));
    EXPECT_EQ(shownLines(dlg).size(), 4);
    dlg.categoryBox()->setCurrentIndex(1);
    EXPECT_EQ(shownLines(dlg).size(), 2);
    dlg.categoryBox()->setCurrentIndex(0);
    EXPECT_EQ(shownLines(dlg).size(), 4);
}

TEST_F(OvLogMsgDisPlayDlgTest, SearchIgnoresCaseAndAppliesOnlyOnReturn)
{
    store.addRecord(record(8, QStringLiteral("an error here")));
    store.addRecord(record(2, QStringLiteral("all fine")));
    OvLogMsgDisPlayDlg dlg(nullptr, &store, config.get());
    dlg.show();
    dlg.searchEdit()->setText(QStringLiteral("  ERROR "));
    EXPECT_EQ(shownLines(dlg).size(), 2);
    QTest::keyClick(dlg.searchEdit(), Qt::Key_Return);
    ASSERT_EQ(shownLines(dlg).size(), 1);
    EXPECT_TRUE(shownLines(dlg)[0].endsWith(QStringLiteral("an error here")));
    dlg.searchEdit()->clear();
    EXPECT_EQ(shownLines(dlg).size(), 1);
    QTest::keyClick(dlg.searchEdit(), Qt::Key_Return);
    EXPECT_EQ(shownLines(dlg).size(), 2);
}

TEST_F(OvLogMsgDisPlayDlgTest, ModuleAndLevelBoxesFilterAndDeleteRemovesOnlyWhatIsShown)
{
    store.addRecord(record(8, QStringLiteral("e1"), QString(), 2));
    store.addRecord(record(8, QStringLiteral("e2"), QString(), 4));
    store.addRecord(record(4, QStringLiteral("w1"), QString(), 2));
    store.addRecord(record(1, QStringLiteral("d1"), QString(), 2));
    OvLogMsgDisPlayDlg dlg(nullptr, &store, config.get());
    EXPECT_EQ(dlg.moduleBox()->count(), 14);
    EXPECT_EQ(shownLines(dlg).size(), 4);
    dlg.moduleBox()->setCurrentIndex(2);  // module bit 2
    EXPECT_EQ(shownLines(dlg).size(), 3);
    dlg.levelBox()->setCurrentIndex(4);   // errors
    EXPECT_EQ(shownLines(dlg).size(), 1);
    dlg.deleteButton()->click();
    EXPECT_EQ(store.count(), 3);
    EXPECT_TRUE(shownLines(dlg).isEmpty());
    dlg.moduleBox()->setCurrentIndex(0);
    dlg.levelBox()->setCurrentIndex(0);
    EXPECT_EQ(shownLines(dlg).size(), 3);
}

TEST_F(OvLogMsgDisPlayDlgTest, DeveloperBoxStoresTheSettingAndExplains)
{
    OvLogMsgDisPlayDlg dlg(nullptr, &store, config.get());
    EXPECT_FALSE(dlg.developerCheck()->isChecked());
    QString tipText;
    OvDialogAutoAnswer answer;
    answer.run([&](QWidget *dialog) {
        for (QLabel *label : dialog->findChildren<QLabel *>())
            tipText += label->text();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    dlg.developerCheck()->click();
    EXPECT_TRUE(config->getConfigBool(QStringLiteral("DebugInfoValid")));
    EXPECT_TRUE(tipText.contains(QStringLiteral("更改完成，重启程序后生效")));
    OvLogMsgDisPlayDlg again(nullptr, &store, config.get());
    EXPECT_TRUE(again.developerCheck()->isChecked());
}
