// The new-project content: its proposed name and folder, what its name field
// takes, the result for typed names and folders, the refusals of blank
// fields with the focus on the field to correct, and the folder chosen with
// "选择路径" kept per user under "ProjectPath" for the next dialog.
#include "shell/window/OvProjectNameDialog.h"

#include "shell/OvFileIniManager.h"

#include "dialogs/OvFrameDialog.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvDialogAutoAnswer.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace ProjectNameDialogTest {

class ProjectNameDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static QTemporaryDir root;
        OvConfiger::setDefaultRegRoot(root.path());
        OvFileIniManager::setValue(QStringLiteral("ProjectPath"), QString());
    }
    void TearDown() override { OvFileIniManager::setValue(QStringLiteral("ProjectPath"), QString()); }
};

TEST_F(ProjectNameDialogTest, ItProposesATimedNameAndTheDesktopAndLimitsWhatTheNameTakes)
{
    OvProjectNameDialog body;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^工程-\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d$"))
                    .match(body.nameEdit()->text())
                    .hasMatch())
        << qPrintable(body.nameEdit()->text());
    EXPECT_EQ(OvProjectNameDialog::defaultName(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
              QStringLiteral("工程-2024-03-05-14-07-09"));
    EXPECT_EQ(body.folderEdit()->text(),
              QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)));
    EXPECT_EQ(body.folderEdit()->cursorPosition(), 0);
    EXPECT_EQ(body.nameEdit()->toolTip(), QStringLiteral("文件名称不能包含特殊字符\\/:*?\"<>|"));

    body.show();
    body.nameEdit()->clear();
    QTest::keyClicks(body.nameEdit(), QStringLiteral("a/b:c*d?e\"f<g>h|i\\j"));
    EXPECT_EQ(body.nameEdit()->text(), QStringLiteral("abcdefghij"));
    body.nameEdit()->setText(QString(32, QLatin1Char('x')));
    QTest::keyClick(body.nameEdit(), Qt::Key_Y);
    EXPECT_EQ(body.nameEdit()->text(), QString(32, QLatin1Char('x'))) << "a 33rd character is refused";
}

TEST_F(ProjectNameDialogTest, TheResultForTypedNamesAndFolders)
{
    const struct
    {
        const char *folder;
        const char *name;
        const char *fileName;
        const char *filePath;
    } rows[] = {
        {"/shows", " Show ", "Show.y4", "/shows/Show.y4"},
        {"/shows/", "Show", "Show.y4", "/shows/Show.y4"},
        {"/shows//night/", "a b", "a b.y4", "/shows/night/a b.y4"},
        {"/shows", "   ", "ovprogram.y4", "/shows/ovprogram.y4"},
        {"/shows", "x.y4", "x.y4", "/shows/x.y4"},
        {"", "Show", "Show.y4", ""},
        {"/shows", "../up", "../up.y4", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const st_ProjectNameStru result =
            OvProjectNameDialog::resultFor(QString::fromUtf8(row.folder), QString::fromUtf8(row.name));
        EXPECT_EQ(result.folder, QString::fromUtf8(row.folder));
        EXPECT_EQ(result.fileName, QString::fromUtf8(row.fileName));
        EXPECT_EQ(result.filePath, QString::fromUtf8(row.filePath));
    }
}

TEST_F(ProjectNameDialogTest, BlankFieldsAreRefusedWithTheFocusOnTheFieldToCorrect)
{
    const struct
    {
        const char *name;
        const char *folder;
        const char *refusal;
        bool nameFocused;
    } rows[] = {
        {"  ", "/shows", "工程名不能为空.", true},
        {"Show", "  ", "工程路径不能为空.", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.refusal);
        auto *body = new OvProjectNameDialog;
        OvFrameDialog frame(QStringLiteral("新建工程"), body, OvFrameDialog::Ok | OvFrameDialog::Cancel);
        frame.show();
        body->nameEdit()->setText(QString::fromUtf8(row.name));
        body->folderEdit()->setText(QString::fromUtf8(row.folder));
        QStringList texts;
        QString title;
        OvDialogAutoAnswer answers;
        answers.run([&](QWidget *dialog) {
            auto *box = dialog->findChild<OvFrameDialog *>();
            title = box ? box->windowTitle() : QString();
            for (QLabel *label : dialog->findChildren<QLabel *>())
                texts << label->text();
            OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
        });
        EXPECT_FALSE(body->onOk());
        EXPECT_EQ(answers.answered(), 1);
        EXPECT_EQ(title, QStringLiteral("新建工程"));
        EXPECT_TRUE(texts.contains(QString::fromUtf8(row.refusal))) << qPrintable(texts.join('|'));
        QWidget *expected = row.nameFocused ? body->nameEdit() : static_cast<QWidget *>(body->folderEdit());
        EXPECT_TRUE(expected->hasFocus() || QApplication::focusWidget() == expected || body->focusWidget() == expected);
    }
}

TEST_F(ProjectNameDialogTest, AChosenFolderIsShownKeptAndWhereTheNextDialogStarts)
{
    QTemporaryDir shows;
    const QString chosen = QDir(shows.path()).filePath(QStringLiteral("Shows"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    OvDialogAutoAnswer answers;
    answers.run([&chosen](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->windowTitle(), QStringLiteral(" 请选择文件夹"));
        EXPECT_TRUE(files->testOption(QFileDialog::ShowDirsOnly));
        files->setDirectory(chosen);
        files->selectFile(chosen);
        QMetaObject::invokeMethod(files, "accept");
    });
    answers.run([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
    {
        OvProjectNameDialog first;
        first.openPath();
        EXPECT_EQ(first.folderEdit()->text(), QDir::toNativeSeparators(chosen));
        EXPECT_EQ(OvFileIniManager::value(QStringLiteral("ProjectPath")).toString(), chosen);
        // A cancelled chooser keeps the folder shown.
        first.openPath();
        EXPECT_EQ(first.folderEdit()->text(), QDir::toNativeSeparators(chosen));
    }
    OvProjectNameDialog second;
    EXPECT_EQ(second.folderEdit()->text(), QDir::toNativeSeparators(chosen));
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(ProjectNameDialogTest, TabReachesEveryControl)
{
    OvProjectNameDialog body;
    body.show();
    QApplication::setActiveWindow(&body);
    QList<QWidget *> reached;
    QWidget *at = body.nameEdit();
    for (int i = 0; i < 3; ++i) {
        reached << at;
        at = at->nextInFocusChain();
        while (at && !(at->focusPolicy() & Qt::TabFocus))
            at = at->nextInFocusChain();
    }
    EXPECT_EQ(reached, (QList<QWidget *>{body.nameEdit(), body.folderEdit(), body.selectPathButton()}));
}

} // namespace ProjectNameDialogTest

#include "ui/plan/tests/PlanDialogShots.h"

namespace ProjectNameDialogShotsTest {

using ProjectNameDialogTest::ProjectNameDialogTest;

TEST_F(ProjectNameDialogTest, AsTheOperatorMeetsIt)
{
    PlanDialogShots::look(QStringLiteral("projectname"), [] {
        auto *body = new OvProjectNameDialog;
        return std::make_unique<OvFrameDialog>(QCoreApplication::translate("OrvaneWindow", "新建工程"), body,
                                               OvFrameDialog::Ok | OvFrameDialog::Cancel);
    }, {});
}

} // namespace ProjectNameDialogShotsTest
