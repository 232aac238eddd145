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
#include <QLabel>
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
    void checkForUpdate(int flag) override { EXPECT_EQ(flag, 0); ++checks; }
    void progress(int &h, int &p) const override { h = health; p = percent; }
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
