#include "features/record/OvMakeVideoHostCommand.h"

#include "features/record/OvMakeVideoPage.h"
#include "features/record/OvProduceVideoDlg.h"

#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"
#include "shell/OvHostModalDialog.h"
#include "shell/OvMainWindowAccess.h"

#include "dialogs/OvFrameDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>

namespace MakeVideoHostSteps {

constexpr int makeVideoEntry = 524;
QString shotPath;

struct Answers
{
    QStringList boxes;
    QString produced;
};

QWidget *workPage()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (QWidget *found = top->findChild<QWidget *>(QStringLiteral("PlayPageWidget")))
            return found;
    return nullptr;
}

QString openPage()
{
    OvMakeVideoPage *page = OvMakeVideoPage::current();
    if (!page || !page->isVisible()) {
        QWidget *work = workPage();
        if (!work)
            return QStringLiteral("no work page");
        bool ran = false;
        QMetaObject::invokeMethod(work, "runWindowMenu", Q_RETURN_ARG(bool, ran), Q_ARG(int, makeVideoEntry));
        waitForHostState([] { return OvMakeVideoPage::current() && OvMakeVideoPage::current()->isVisible(); }, 10000);
    }
    page = OvMakeVideoPage::current();
    if (!page || !page->isVisible())
        return QStringLiteral("not shown");
    turnHostEventsFor(300);
    if (!shotPath.isEmpty())
        page->grab().save(shotPath);
    return QStringLiteral("shown");
}

void setText(OvMakeVideoPage *page, const char *name, const QString &text)
{
    if (text.isEmpty())
        return;
    if (auto *edit = page->findChild<QLineEdit *>(QLatin1String(name))) {
        edit->setText(text);
        emit edit->editingFinished();
    }
}

QString fill(const QString &argument)
{
    OvMakeVideoPage *page = OvMakeVideoPage::current();
    if (!page)
        return QStringLiteral("no page");
    const QStringList parts = argument.split(QLatin1Char('|'));
    if (!parts.value(0).isEmpty())
        page->kindBox()->setCurrentIndex(parts.value(0).toInt());
    setText(page, "lineEdit_path", parts.value(1));
    setText(page, "lineEdit_name", parts.value(2));
    setText(page, "lineEdit_rtmp", parts.value(3));
    if (const QString size = parts.value(4); !size.isEmpty()) {
        auto *sizes = page->findChild<QComboBox *>(QStringLiteral("cmbResolusion"));
        const int listed = sizes->findText(size);
        sizes->setCurrentIndex(listed >= 0 ? listed : 3);
        if (listed < 0) {
            setText(page, "lineEdit_width", size.section(QLatin1Char('*'), 0, 0));
            setText(page, "lineEdit_height", size.section(QLatin1Char('*'), 1, 1));
        }
    }
    if (const int seconds = parts.value(5).toInt(); seconds > 0) {
        page->findChild<QComboBox *>(QStringLiteral("cmbLength"))->setCurrentIndex(1);
        page->findChild<QTimeEdit *>(QStringLiteral("timeEdit"))->setTime(QTime(0, 0, 0).addSecs(seconds));
    }
    turnHostEventsFor(100);
    if (!shotPath.isEmpty())
        page->grab().save(QString(shotPath).replace(QStringLiteral(".png"),
                                                    QStringLiteral("-kind%1.png").arg(page->kindBox()->currentIndex())));
    return QStringLiteral("kind=%1").arg(page->kindBox()->currentIndex());
}

QString labelsOf(QWidget *modal)
{
    QStringList texts;
    for (QLabel *label : modal->findChildren<QLabel *>())
        if (!label->text().isEmpty() && label->isVisible())
            texts.append(label->text().simplified());
    return texts.join(QLatin1Char(' '));
}

void clickLater(QAbstractButton *button)
{
    if (button)
        QTimer::singleShot(0, button, [button] { button->click(); });
}

// Reads the open modal dialog once and closes it: a box with its Ok (else
// Yes, else Close), the produce-video dialog with its Cancel once its work
// has ended.
void answerModal(Answers &got)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal->property("ovMakeVideoAnswered").toBool())
        return;
    if (auto *body = modal->findChild<OvProduceVideoDlg *>()) {
        if (body->isRunningView())
            return;
        got.produced = body->tipText();
        if (!shotPath.isEmpty())
            modal->grab().save(QString(shotPath).replace(QStringLiteral(".png"), QStringLiteral("-produced.png")));
        modal->setProperty("ovMakeVideoAnswered", true);
        clickLater(hostFrameButton(modal, OvFrameDialog::Cancel));
        return;
    }
    got.boxes.append(labelsOf(modal));
    modal->setProperty("ovMakeVideoAnswered", true);
    QAbstractButton *button = hostFrameButton(modal, OvFrameDialog::Ok);
    if (!button)
        button = hostFrameButton(modal, OvFrameDialog::Yes);
    if (!button)
        button = hostFrameButton(modal, OvFrameDialog::Close);
    clickLater(button);
}

// Runs the action and waits for the condition while answering every dialog
// that shows meanwhile; the host's own answerer leaves them alone.
Answers answerWhile(const std::function<void()> &act, const std::function<bool()> &until, int timeoutMs)
{
    Answers got;
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, [&got] { answerModal(got); });
    qApp->setProperty("ovSceneDrivesDialogs", true);
    poll.start();
    if (act)
        act();
    waitForHostState([&until] { return !QApplication::activeModalWidget() && until(); }, timeoutMs);
    poll.stop();
    qApp->setProperty("ovSceneDrivesDialogs", false);
    return got;
}

QString report(const Answers &got)
{
    OvMakeVideoPage *page = OvMakeVideoPage::current();
    return QStringLiteral("%1 boxes=%2 produced=%3")
        .arg(page && page->isRecording() ? QStringLiteral("running") : QStringLiteral("idle"),
             got.boxes.join(QLatin1Char('|')), got.produced);
}

QString press(int timeoutMs)
{
    OvMakeVideoPage *page = OvMakeVideoPage::current();
    if (!page)
        return QStringLiteral("no page");
    QPushButton *start = page->startButton();
    const Answers got = answerWhile([start] { start->click(); },
                                    [page] { return page->startButton()->isEnabled(); }, timeoutMs);
    return report(got);
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("page"))
        return openPage();
    if (command == QLatin1String("set"))
        return fill(argument);
    if (command == QLatin1String("start") || command == QLatin1String("stop"))
        return press(argument.isEmpty() ? 180000 : argument.toInt());
    if (command == QLatin1String("wait")) {
        turnHostEventsFor(argument.toInt());
        return QStringLiteral("waited");
    }
    if (command == QLatin1String("waitidle")) {
        OvMakeVideoPage *page = OvMakeVideoPage::current();
        if (!page)
            return QStringLiteral("no page");
        return report(answerWhile({}, [page] { return !page->isRecording(); }, argument.toInt()));
    }
    if (command == QLatin1String("shot")) {
        shotPath = argument;
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("quit")) {
        QMainWindow *window = OvMainWindowAccess::current();
        if (window)
            QTimer::singleShot(0, window, [window] { window->close(); });
        return QStringLiteral("closing");
    }
    *known = false;
    return QString();
}

} // namespace MakeVideoHostSteps

extern "C" __attribute__((visibility("default"))) int OvMakeVideoHostCommand(const char *command, const char *argument,
                                                                            char *answer, int answerSize)
{
    bool known = false;
    const QString text =
        MakeVideoHostSteps::run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
