#include "AutoTestSupport.h"
#include "features/diagnostics/OvAutoTestSettings.h"
#include "features/diagnostics/OvAutomaticTestingDlg.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvToolButton.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace AutomaticTestingDlgTest {

struct Asked
{
    QStringList informed;
    QStringList confirmed;
    bool answer = true;
};

class AutomaticTestingDlg : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    OvAutoTestRecordingTarget *recording = nullptr;
    Asked asked;

    QString iniFile() const { return dir.filePath(QStringLiteral("autoTest.ini")); }

    std::unique_ptr<OvAutomaticTestingDlg> makeDialog()
    {
        auto target = std::make_unique<OvAutoTestRecordingTarget>();
        recording = target.get();
        auto dialog = std::make_unique<OvAutomaticTestingDlg>(std::move(target), nullptr, iniFile());
        OvAutomaticTestingDlg::Prompts prompts;
        prompts.inform = [this](QWidget *, const QString &title, const QString &text) {
            asked.informed << title + QLatin1Char('|') + text;
        };
        prompts.confirm = [this](QWidget *, const QString &text) {
            asked.confirmed << text;
            return asked.answer;
        };
        dialog->setPrompts(prompts);
        return dialog;
    }

    // The lines the view shows once those that wait are in.
    static QStringList logLines(OvAutomaticTestingDlg &dialog)
    {
        dialog.flushLog();
        QStringList lines;
        for (QTextBlock block = dialog.form().outText->document()->begin(); block.isValid(); block = block.next())
            lines << block.text();
        if (lines.size() == 1 && lines.first().isEmpty())
            lines.clear();
        return lines;
    }

    // The text of a log line without its time stamp.
    static QString text(const QString &line) { return line.mid(line.indexOf(QStringLiteral(": ")) + 2); }
};

TEST_F(AutomaticTestingDlg, FreshDialogShowsOneIntervalLine)
{
    auto dialog = makeDialog();
    const QStringList lines = logLines(*dialog);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}: time changed \\.\\.\\. 1000ms$"))
                    .match(lines.first()).hasMatch())
        << qPrintable(lines.first());
    EXPECT_TRUE(dialog->form().lineMediaPath->text().isEmpty());
    EXPECT_EQ(dialog->form().lineMediaPath->styleSheet(), QStringLiteral("color:white"));
    EXPECT_TRUE(dialog->form().btnStart->isEnabled());
    EXPECT_FALSE(dialog->form().btnStop->isEnabled());
    EXPECT_FALSE(OvConfiger::instance()->getConfigBool(QStringLiteral("RT_AutoTesting")));
}

TEST_F(AutomaticTestingDlg, AScreenReaderTellsTheFolderFieldAndTheIntervalApart)
{
    auto dialog = makeDialog();
    QAccessibleInterface *interval = QAccessible::queryAccessibleInterface(dialog->form().timeSet);
    ASSERT_TRUE(interval);
    EXPECT_EQ(interval->text(QAccessible::Name), QStringLiteral("时间(ms)"));
    QAccessibleInterface *folder = QAccessible::queryAccessibleInterface(dialog->form().lineMediaPath);
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->text(QAccessible::Value).isEmpty());
    EXPECT_EQ(folder->text(QAccessible::Description), QStringLiteral("请添加路径"));
}

TEST_F(AutomaticTestingDlg, RegistersEveryFormCheckBoxButTheToolsOption)
{
    auto dialog = makeDialog();
    ASSERT_EQ(dialog->checkBoxes().size(), 51u);
    EXPECT_EQ(dialog->checkBoxes()[23]->objectName(), QStringLiteral("checkBoxPPTStartPage"));
    int formChecks = 0;
    for (const auto &group : dialog->form().groups)
        formChecks += group.checks.size();
    EXPECT_EQ(formChecks, 52);
    EXPECT_EQ(dialog->checkBox(QStringLiteral("checkBoxSeek"))->text(), QStringLiteral("seek"));
}

TEST_F(AutomaticTestingDlg, RefusedStartWithoutMediaFolderWritesNoSettings)
{
    auto dialog = makeDialog();
    dialog->checkBox(QStringLiteral("checkBoxMediasAdd"))->setChecked(true);
    const int before = logLines(*dialog).size();
    dialog->form().btnStart->click();
    EXPECT_FALSE(dialog->isRunning());
    ASSERT_EQ(asked.informed.size(), 1);
    EXPECT_EQ(asked.informed.first(), QStringLiteral("媒体库测试|媒体库加载目录为空或者不对\n请确认后开始~"));
    EXPECT_EQ(logLines(*dialog).size(), before);
    EXPECT_FALSE(QFile::exists(iniFile()));
}

TEST_F(AutomaticTestingDlg, TicksDrawAmongThreeOperations)
{
    auto dialog = makeDialog();
    for (const char *name : {"checkBoxAddScreen", "checkBoxSaveProject", "checkBoxDelScreen"})
        dialog->checkBox(QLatin1String(name))->setChecked(true);
    dialog->form().btnStart->click();
    ASSERT_TRUE(dialog->isRunning());
    EXPECT_EQ(asked.confirmed.size(), 1) << "a start is confirmed";
    EXPECT_TRUE(OvConfiger::instance()->getConfigBool(QStringLiteral("RT_AutoTesting")));
    const QRegularExpression frame(QStringLiteral("^\\*{21}(\\d+)---->([0-2]) of 3\\*{60}$"));
    for (int tick = 1; tick <= 12; ++tick) {
        dialog->clearLog();
        dialog->slotTimeOut();
        const QStringList lines = logLines(*dialog);
        ASSERT_FALSE(lines.isEmpty());
        const auto match = frame.match(text(lines.first()));
        ASSERT_TRUE(match.hasMatch()) << qPrintable(lines.first());
        EXPECT_EQ(match.captured(1).toInt(), tick);
    }
    EXPECT_FALSE(recording->calls.isEmpty());
    dialog->form().btnStop->click();
    EXPECT_FALSE(dialog->isRunning());
    EXPECT_FALSE(OvConfiger::instance()->getConfigBool(QStringLiteral("RT_AutoTesting")));
}

TEST_F(AutomaticTestingDlg, LogEmptiesItsViewAtTheFiveHundredAndSecondLine)
{
    auto dialog = makeDialog();
    // Find where the process-wide count starts over, then count from there.
    int previous = logLines(*dialog).size();
    for (int k = 0; k < 600; ++k) {
        dialog->appendLog(QStringLiteral("line"));
        const int now = logLines(*dialog).size();
        if (now < previous)
            break;
        previous = now;
    }
    ASSERT_EQ(logLines(*dialog).size(), 1);
    for (int k = 0; k < 500; ++k)
        dialog->appendLog(QStringLiteral("line"));
    EXPECT_EQ(logLines(*dialog).size(), 501);
    dialog->appendLog(QStringLiteral("the 502nd"));
    const QStringList lines = logLines(*dialog);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(text(lines.first()), QStringLiteral("the 502nd"));
}

TEST_F(AutomaticTestingDlg, IntervalChangeRestartsOnlyARunningTimer)
{
    auto dialog = makeDialog();
    dialog->clearLog();
    dialog->form().timeSet->setValue(250);
    QStringList lines = logLines(*dialog);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(text(lines[0]), QStringLiteral("time changed ... 250ms"));
    dialog->form().btnStart->click();
    ASSERT_TRUE(dialog->isRunning());
    dialog->clearLog();
    dialog->form().timeSet->setValue(300);
    lines = logLines(*dialog);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(text(lines[0]), QStringLiteral("time changed ... 300ms"));
    EXPECT_EQ(text(lines[1]), QStringLiteral("restart ... 300ms"));
}

// The groups' column cuts long names; each box's tip names it whole.
TEST_F(AutomaticTestingDlg, EveryOperationsWholeNameIsItsTip)
{
    auto dialog = makeDialog();
    int named = 0;
    for (QCheckBox *box : dialog->form().scrollAreaWidgetContents->findChildren<QCheckBox *>()) {
        if (box->text().isEmpty())
            continue;
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->toolTip(), box->text());
        ++named;
    }
    EXPECT_GE(named, 51) << "the operations and their options";
}

// Typed digit by digit, the interval is taken once, as the typing ends: a
// running test never ticks at the pace of the digits typed so far.
TEST_F(AutomaticTestingDlg, ATypedIntervalIsTakenOnceTheTypingEnds)
{
    auto dialog = makeDialog();
    dialog->form().btnStart->click();
    ASSERT_TRUE(dialog->isRunning());
    dialog->clearLog();
    QSpinBox *field = dialog->form().timeSet;
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("300"));
    EXPECT_EQ(dialog->interval(), 1000) << "taken before the typing ended";
    EXPECT_TRUE(logLines(*dialog).isEmpty());
    QTest::keyClick(field, Qt::Key_Return);
    const QStringList lines = logLines(*dialog);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(text(lines[0]), QStringLiteral("time changed ... 300ms"));
    EXPECT_EQ(text(lines[1]), QStringLiteral("restart ... 300ms"));
    EXPECT_EQ(dialog->interval(), 300);
}

TEST_F(AutomaticTestingDlg, StartSavesFolderAndTickedTextsInPositionOrder)
{
    {
        auto dialog = makeDialog();
        dialog->setMediaPath(dir.path());
        for (const char *name : {"checkBoxDelProject", "checkBoxFolderAdd", "checkBoxSeek", "checkBoxTools"})
            dialog->checkBox(QLatin1String(name))->setChecked(true);
        dialog->form().btnStart->click();
        ASSERT_TRUE(dialog->isRunning());
    }
    const OvAutoTestSettings saved = OvAutoTestSettings::read(iniFile());
    EXPECT_EQ(saved.path, dir.path());
    EXPECT_EQ(saved.checks, (QStringList{"新建文件夹", "seek", "删除工程"}));
    auto again = makeDialog();
    EXPECT_EQ(again->form().lineMediaPath->text(), dir.path());
    EXPECT_TRUE(again->checkBox(QStringLiteral("checkBoxFolderAdd"))->isChecked());
    EXPECT_TRUE(again->checkBox(QStringLiteral("checkBoxSeek"))->isChecked());
    EXPECT_FALSE(again->checkBox(QStringLiteral("checkBoxTools"))->isChecked()) << "the option is not saved";
    EXPECT_FALSE(again->checkBox(QStringLiteral("checkBoxMediasAdd"))->isChecked());
}

TEST_F(AutomaticTestingDlg, SavedTextsCompareCaseSensitively)
{
    OvAutoTestSettings settings;
    settings.checks = QStringList{"Seek", "新建文件夹", "Add Folder"};
    ASSERT_TRUE(settings.write(iniFile()));
    auto dialog = makeDialog();
    EXPECT_FALSE(dialog->checkBox(QStringLiteral("checkBoxSeek"))->isChecked());
    EXPECT_TRUE(dialog->checkBox(QStringLiteral("checkBoxFolderAdd"))->isChecked());
}

TEST_F(AutomaticTestingDlg, OnlyTheToolsOptionTicksNothing)
{
    auto dialog = makeDialog();
    dialog->checkBox(QStringLiteral("checkBoxTools"))->setChecked(true);
    dialog->form().btnStart->click();
    ASSERT_TRUE(dialog->isRunning());
    dialog->clearLog();
    dialog->slotTimeOut();
    const QStringList lines = logLines(*dialog);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(text(lines[0]), QString(44, QLatin1Char('*')) + QStringLiteral("1") + QString(37, QLatin1Char('*')));
    EXPECT_EQ(text(lines[1]), QStringLiteral("没有勾选项目"));
    EXPECT_TRUE(OvAutoTestSettings::read(iniFile()).checks.isEmpty());
}

TEST_F(AutomaticTestingDlg, RunsOnlyOnATestProject)
{
    auto dialog = makeDialog();
    recording->projectPath = QStringLiteral("/home/u/show/show.ovp");
    dialog->checkBox(QStringLiteral("checkBoxSaveProject"))->setChecked(true);
    asked.answer = false;
    dialog->form().btnStart->click();
    EXPECT_FALSE(dialog->isRunning());
    EXPECT_EQ(text(logLines(*dialog).last()), QStringLiteral("当前工程不是测试工程，测试没有开始"));
    EXPECT_FALSE(QFile::exists(iniFile()));
    EXPECT_TRUE(recording->calls.isEmpty());

    asked.answer = true;
    dialog->form().btnStart->click();
    ASSERT_TRUE(dialog->isRunning());
    const auto created = recording->callsNamed(QStringLiteral("createProject"));
    ASSERT_EQ(created.size(), 1) << "a test project is made first";
    EXPECT_TRUE(created[0].args[0].contains(QStringLiteral("自动化工程-")));
    // The user's project is still open: the ticks leave it alone.
    dialog->slotTimeOut();
    EXPECT_TRUE(recording->callsNamed(QStringLiteral("saveProject")).isEmpty());
    EXPECT_TRUE(text(logLines(*dialog).last()).startsWith(QStringLiteral("当前工程不是测试工程，跳过: ")));
    recording->projectPath = created[0].args[0] + QStringLiteral("/main.ovp");
    dialog->slotTimeOut();
    EXPECT_EQ(recording->callsNamed(QStringLiteral("saveProject")).size(), 1);
}

TEST_F(AutomaticTestingDlg, EveryTickedOperationActsAndNoneIsSkipped)
{
    auto dialog = makeDialog();
    dialog->setMediaPath(dir.path());
    recording->programFiles = {OvAutoTestProgramFile{"{f0}", "file0", "{m0}", 0x1, 10000, 1920, 1080}};
    recording->effectTypes = {OvAutoTestEffectType{7, "Blur"}};
    for (QCheckBox *box : dialog->checkBoxes())
        box->setChecked(true);
    dialog->form().btnStart->click();
    ASSERT_TRUE(dialog->isRunning());
    for (int tick = 0; tick < 400; ++tick)
        dialog->slotTimeOut();
    for (const QString &line : logLines(*dialog))
        EXPECT_FALSE(line.contains(QStringLiteral("跳过"))) << qPrintable(line);
    // The effects act on the file shown: the commands that run at once.
    EXPECT_FALSE(recording->callsNamed(QStringLiteral("addEffect")).isEmpty());
    EXPECT_FALSE(recording->callsNamed(QStringLiteral("changeRenderRect")).isEmpty());
}

TEST_F(AutomaticTestingDlg, NoTickIsTakenWhileTheChangesOfEarlierTicksWait)
{
    auto dialog = makeDialog();
    dialog->setMediaPath(dir.path());
    for (QCheckBox *box : dialog->checkBoxes())
        box->setChecked(true);
    dialog->form().btnStart->click();
    ASSERT_TRUE(dialog->isRunning());
    recording->calls.clear();
    const int linesBefore = logLines(*dialog).size();
    recording->pending = true;
    for (int tick = 0; tick < 20; ++tick)
        dialog->slotTimeOut();
    EXPECT_EQ(dialog->tickCount(), 0);
    EXPECT_TRUE(recording->calls.isEmpty());
    EXPECT_EQ(logLines(*dialog).size(), linesBefore);
    recording->pending = false;
    dialog->slotTimeOut();
    EXPECT_EQ(dialog->tickCount(), 1);
}

TEST_F(AutomaticTestingDlg, GroupBoxesTickTheirWholeGroupAndSelectAllEveryGroup)
{
    auto dialog = makeDialog();
    const auto &files = dialog->form().groups[1];
    files.all->setChecked(true);
    for (QCheckBox *box : files.checks)
        EXPECT_TRUE(box->isChecked()) << qPrintable(box->objectName());
    EXPECT_FALSE(dialog->checkBox(QStringLiteral("checkBoxMediasAdd"))->isChecked());
    dialog->form().btnSelectAlll->setChecked(true);
    for (QCheckBox *box : dialog->checkBoxes())
        EXPECT_TRUE(box->isChecked()) << qPrintable(box->objectName());
    dialog->show();
    files.button->setChecked(true);
    EXPECT_FALSE(files.box->isVisible());
    files.button->setChecked(false);
    EXPECT_TRUE(files.box->isVisible());
}

TEST(AutoTestSettings, ReadsMissingAndBrokenFilesAsEmpty)
{
    QTemporaryDir dir;
    EXPECT_TRUE(OvAutoTestSettings::read(dir.filePath("none.ini")).checks.isEmpty());
    QFile broken(dir.filePath("broken.ini"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("[General\npath=\"unterminated\ncheck=@Variant(\\0\\0\\0\\x7f)\n");
    broken.close();
    const OvAutoTestSettings read = OvAutoTestSettings::read(broken.fileName());
    EXPECT_LE(read.checks.size(), OvAutoTestSettings::maxChecks);
    QSettings big(dir.filePath("big.ini"), QSettings::IniFormat);
    big.setValue("path", QString(5000, QLatin1Char('x')));
    big.setValue("check", QStringList{QString(5000, QLatin1Char('y')), "seek"});
    big.sync();
    const OvAutoTestSettings capped = OvAutoTestSettings::read(dir.filePath("big.ini"));
    EXPECT_TRUE(capped.path.isEmpty());
    EXPECT_EQ(capped.checks, QStringList{"seek"});
}

} // namespace AutomaticTestingDlgTest
