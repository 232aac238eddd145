#include "smalldialogs/OvAVPropertyMoreDlg.h"
#include "smalldialogs/OvMediaErrorDialog.h"
#include "smalldialogs/OvMediaItemInfo.h"

#include "support/OvQtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {
class FakeMediaItem : public OvMediaItemInfo
{
public:
    QString type = QStringLiteral("视频");
    QString error = QStringLiteral("无法打开文件");
    QString file;
    QString mediaTypeName() const override { return type; }
    QString errorText() const override { return error; }
    QString path() const override { return file; }
};
}

TEST(OvMediaErrorDialogTest, ShowsTheItemAndCopiesItsCurrentPath)
{
    FakeMediaItem item;
    item.file = QStringLiteral("/media/clips/a very long folder name/that goes on and on/clip.mp4");
    OvMediaErrorDialog dlg;
    EXPECT_EQ(dlg.size(), QSize(405, 161));
    dlg.setParam(&item);
    EXPECT_EQ(dlg.typeLabel()->text(), item.type);
    EXPECT_EQ(dlg.errorLabel()->text(), item.error);
    EXPECT_EQ(dlg.pathLabel()->text(), item.file);
    EXPECT_TRUE(dlg.pathLabel()->wordWrap());
    item.file = QStringLiteral("/media/renamed.mp4");
    dlg.copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("/media/renamed.mp4"));
    dlg.copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("/media/renamed.mp4"));
}

TEST(OvMediaErrorDialogTest, NullItemLeavesTheLabelsEmptyAndCopyDoesNothing)
{
    QApplication::clipboard()->setText(QStringLiteral("before"));
    OvMediaErrorDialog dlg;
    dlg.setParam(nullptr);
    EXPECT_TRUE(dlg.typeLabel()->text().isEmpty());
    EXPECT_TRUE(dlg.errorLabel()->text().isEmpty());
    EXPECT_TRUE(dlg.pathLabel()->text().isEmpty());
    dlg.copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST(OvAVPropertyMoreDlgTest, ShowsTheMediaInfoReportOfAGeneratedClip)
{
    QTemporaryDir dir;
    FakeMediaItem item;
    item.file = dir.filePath(QStringLiteral("clip.mp4"));
    const int rc = QProcess::execute(QStringLiteral("ffmpeg"),
        {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
         QStringLiteral("-i"), QStringLiteral("testsrc=d=1:s=160x120:r=25"), QStringLiteral("-pix_fmt"),
         QStringLiteral("yuv420p"), item.file});
    ASSERT_EQ(rc, 0);
    OvAVPropertyMoreDlg dlg;
    dlg.setParam(&item);
    const QString text = dlg.textEdit()->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("General"))) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("160")));
    EXPECT_TRUE(dlg.textEdit()->isReadOnly());
    EXPECT_EQ(dlg.textEdit()->textCursor().position(), 0);
    // Blank report lines stay as empty paragraphs between the sections.
    int empty = 0;
    for (QTextBlock b = dlg.textEdit()->document()->begin(); b.isValid(); b = b.next())
        empty += b.text().isEmpty() ? 1 : 0;
    EXPECT_GE(empty, 1);
}

TEST(OvAVPropertyMoreDlgTest, UnreadablePathGivesAnEmptyReportAndTheDialogStillWorks)
{
    FakeMediaItem item;
    item.file = QStringLiteral("/nonexistent/missing.mp4");
    OvAVPropertyMoreDlg dlg;
    dlg.setParam(&item);
    EXPECT_TRUE(dlg.textEdit()->toPlainText().trimmed().isEmpty());
}
