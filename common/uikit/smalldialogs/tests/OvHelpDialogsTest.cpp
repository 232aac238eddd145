#include "smalldialogs/OvAboutDialog.h"
#include "smalldialogs/OvContactDialog.h"
#include "smalldialogs/OvFeedback.h"
#include "smalldialogs/OvProductInfo.h"
#include "smalldialogs/OvUpdateService.h"
#include "smalldialogs/OvUpdateWidget.h"

#include "dialogs/OvFrameDialog.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvLogCapture.h"
#include "support/OvQtPrinters.h"
#include "widgets/OvToolButton.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
class FakeUpdates : public OvUpdateService
{
public:
    FakeUpdates() { setInstance(this); }
    int checks = 0;
    int health = 1;
    int percent = 0;
    QString failure;
    void checkForUpdate(int flag) override { EXPECT_EQ(flag, 0); ++checks; }
    void progress(int &h, int &p) const override { h = health; p = percent; }
    QString failureText() const override { return failure; }
};

class EndedReceiver : public QObject
{
public:
    EndedReceiver() { OvMsgEngine::instance()->subscribe(this, OvUpdateMessages::kProgressDialogEnded); }
    ~EndedReceiver() override { OvMsgEngine::instance()->removeReceiver(this); }
    int count = 0;

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() == OvUpdateMessages::kProgressDialogEnded)
            ++count;
    }
};

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};
}

TEST(OvAboutDialogTest, UpdateCheckRunsOnceUntilTheManagerAnswers)
{
    FakeUpdates updates;
    OvAboutDialog about;
    EXPECT_EQ(about.versionLabel()->text(), OvProductInfo::current().version);
    EXPECT_FALSE(about.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    about.updateButton()->click();
    about.updateButton()->click();  // disabled: ignored
    EXPECT_EQ(updates.checks, 1);
    EXPECT_FALSE(about.updateButton()->isEnabled());
    OvMsgEngine::instance()->sendSignal(OvUpdateMessages::kCheckEnded, false);
    EXPECT_TRUE(about.updateButton()->isEnabled());
    about.updateButton()->click();
    EXPECT_EQ(updates.checks, 2);
}

TEST(OvAboutDialogTest, OkEndsTheFrameWithYesAndALanguagePictureReplacesTheBuiltInOne)
{
    QTemporaryDir dir;
    QImage red(64, 32, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("about.png"));
    ASSERT_TRUE(red.save(path));
    OvProductInfo info = OvProductInfo::current();
    const OvProductInfo saved = info;
    info.aboutImagePath = [path] { return path; };
    OvProductInfo::setCurrent(info);
    auto *about = new OvAboutDialog;
    OvProductInfo::setCurrent(saved);
    EXPECT_EQ(about->pictureLabel()->pixmap(Qt::ReturnByValue).size(), QSize(64, 32));

    OvFrameDialog frame(QStringLiteral("关于产品"), about, OvFrameDialog::NoButton);
    OvDialogAutoAnswer answers;
    answers.run([&](QWidget *) { about->okButton()->click(); });
    EXPECT_EQ(frame.exec(), 0x4000);
}

TEST(OvAboutDialogTest, ItsStyleSheetHoldsOnlyKnownProperties)
{
    // Qt warns once per styled widget about a property it does not know.
    OvTest::LogCapture log;
    OvAboutDialog about;
    about.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.linesContaining(QStringLiteral("Unknown property")).isEmpty())
        << qPrintable(log.lines().join('\n'));
    EXPECT_EQ(about.versionLabel()->font().pixelSize(), 15);
}

TEST(OvContactDialogTest, LinkAndQrPicture)
{
    OvContactDialog contact;
    EXPECT_TRUE(contact.linkLabel()->text().contains(OvProductInfo::current().webAddress));
    EXPECT_TRUE(contact.linkLabel()->text().contains(QStringLiteral("#2687fe")));
    EXPECT_TRUE(contact.linkLabel()->openExternalLinks());
    EXPECT_EQ(contact.codeLabel()->pixmap(Qt::ReturnByValue).size(), QSize(258, 258));
}

TEST(OvFeedbackTest, OpensTheLogFolderEvenWhenEmpty)
{
    QTemporaryDir dir;
    OvConfiger config(OvConfigLocations::underRoot(dir.path()));
    config.loadConfig();
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    OvFeedback feedback(nullptr, &config);
    feedback.logFolderButton()->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(config.getDefaultMsgLogPath()));
    EXPECT_NE(config.getDefaultMsgLogPath(), config.getAppDataDumpPath());
    EXPECT_TRUE(QDir(config.getDefaultMsgLogPath()).exists());
}

// A stand-in for the desktop's registry query, first on PATH while it lives:
// it names `answer` as the program for folders (empty: none).
class FolderProgramQuery
{
public:
    explicit FolderProgramQuery(const QByteArray &answer) : savedPath(qgetenv("PATH"))
    {
        QFile script(bin.filePath(QStringLiteral("xdg-mime")));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\n[ \"$1 $2 $3\" = \"query default inode/directory\" ] || exit 2\n");
        if (!answer.isEmpty())
            script.write("echo " + answer + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + savedPath);
    }
    ~FolderProgramQuery() { qputenv("PATH", savedPath); }

private:
    QTemporaryDir bin;
    QByteArray savedPath;
};

TEST(OvFeedbackTest, ShowsTheLogFolderAndSaysWhenNothingOpensIt)
{
    QTemporaryDir dir;
    OvConfiger config(OvConfigLocations::underRoot(dir.path()));
    config.loadConfig();
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    for (const QByteArray &program : {QByteArray(), QByteArray("org.example.Files.desktop")}) {
        FolderProgramQuery query(program);
        OvFeedback feedback(nullptr, &config);
        // The path is there to copy, whatever happens to the button.
        EXPECT_EQ(feedback.logPathField()->text(), config.getDefaultMsgLogPath());
        EXPECT_TRUE(feedback.logPathField()->isReadOnly());
        EXPECT_TRUE(feedback.openProblemLabel()->isHidden());
        feedback.logFolderButton()->click();
        if (program.isEmpty()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !feedback.openProblemLabel()->isHidden(); }, 5000));
            EXPECT_FALSE(feedback.openProblemLabel()->text().isEmpty());
        } else {
            QTest::qWait(500);
            EXPECT_TRUE(feedback.openProblemLabel()->isHidden()) << qPrintable(feedback.openProblemLabel()->text());
        }
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(catcher.opened.size(), 2);
}

TEST(OvAboutDialogTest, ShowsTheLogFolderToCopy)
{
    OvAboutDialog about;
    const QString folder = OvConfiger::instance()->getDefaultMsgLogPath();
    EXPECT_EQ(about.logPathField()->text(), folder);
    EXPECT_TRUE(about.logPathField()->isReadOnly());
    EXPECT_TRUE(about.rect().contains(about.logPathField()->geometry()));
}

TEST(OvUpdateWidgetTest, FailureShowsTheTextAndFreezesTheBar)
{
    FakeUpdates updates;
    OvUpdateWidget widget;
    EXPECT_TRUE(widget.timer()->isActive());
    EXPECT_EQ(widget.timer()->interval(), 300);
    updates.percent = 42;
    widget.updateProgress();
    EXPECT_EQ(widget.progressBar()->value(), 42);
    updates.health = 0;
    updates.percent = 60;
    widget.updateProgress();
    EXPECT_EQ(widget.progressBar()->value(), 42);
    EXPECT_FALSE(widget.timer()->isActive());
    EXPECT_EQ(widget.statusLabel()->text(), QStringLiteral("升级失败，请检测网络是否正常，然后重试！"));
    // The cancel button is inside the body.
    EXPECT_TRUE(widget.rect().contains(widget.cancelButton()->geometry()));
}

TEST(OvUpdateWidgetTest, AFailureThatIsNotTheNetworkIsNamed)
{
    FakeUpdates updates;
    updates.health = 0;
    updates.failure = QStringLiteral("升级包的签名校验未通过，未安装。");
    OvUpdateWidget widget;
    widget.updateProgress();
    EXPECT_EQ(widget.statusLabel()->text(), updates.failure);
}

TEST(OvUpdateWidgetTest, FinishedDownloadClosesWithNoAndAnnouncesOnce)
{
    FakeUpdates updates;
    EndedReceiver ended;
    auto *widget = new OvUpdateWidget;
    OvFrameDialog frame(QStringLiteral("在线升级"), widget, OvFrameDialog::NoButton);
    updates.percent = 30;
    QTimer::singleShot(400, [&] { updates.percent = 100; });
    EXPECT_EQ(frame.exec(), 0x10000);
    EXPECT_EQ(widget->progressBar()->value(), 30);  // never drawn at 100
    EXPECT_EQ(ended.count, 1);
}

TEST(OvUpdateWidgetTest, CancelAnnouncesExactlyOnce)
{
    FakeUpdates updates;
    EndedReceiver ended;
    auto *widget = new OvUpdateWidget;
    OvFrameDialog frame(QStringLiteral("在线升级"), widget, OvFrameDialog::NoButton);
    OvDialogAutoAnswer answers;
    answers.run([&](QWidget *) {
        widget->cancelButton()->click();
        widget->Cancel();
    });
    EXPECT_EQ(frame.exec(), 0x10000);
    EXPECT_EQ(ended.count, 1);
    EXPECT_FALSE(widget->timer()->isActive());
}

#include "OvHelpDialogsTest.moc"
