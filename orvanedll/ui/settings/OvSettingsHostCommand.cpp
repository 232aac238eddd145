#include "ui/settings/OvSettingsHostCommand.h"

#include "ui/settings/OvGlobalSettingNewDlg.h"
#include "ui/settings/OvSettingsHostSteps.h"

#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"
#include "shell/OvHostModalDialog.h"
#include "shell/OvMainWindowAccess.h"

#include "dialogs/OvFrameDialog.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

constexpr int settingsChanged = 1102;

// Hears the settings announcements while a scene runs.
class Announcements : public QObject
{
public:
    Announcements() { OvMsgEngine::instance()->subscribe(this, settingsChanged); }
    ~Announcements() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<QStringList> heard;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const QStringList *keys = any ? any->valueAs<QStringList>() : nullptr;
        heard.append(keys ? *keys : QStringList());
    }
};

bool clickAt(const QPoint &global)
{
    return runPointerTool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())})
           && runPointerTool({QStringLiteral("click"), QStringLiteral("1")});
}

bool click(QWidget *widget)
{
    return widget && clickAt(widget->mapToGlobal(widget->rect().center()));
}

bool clickRow(OvGlobalSettingNewDlg *body, int row)
{
    QListWidget *list = body->pageList();
    QListWidgetItem *item = list->item(row);
    if (!item)
        return false;
    const bool clicked = clickAt(list->viewport()->mapToGlobal(list->visualItemRect(item).center()));
    turnHostEventsFor(150);
    return clicked;
}

// Opens the dialog with Ctrl+K from the window; once it shows and has the
// keys, `drive` runs inside its modal loop. Answers what drive answered.
QString withDialog(const std::function<QString(OvGlobalSettingNewDlg *)> &drive)
{
    return driveHostDialog<OvGlobalSettingNewDlg>(
        [] {
            QProcess::startDetached(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                                                                QStringLiteral("ctrl+k")});
        },
        drive);
}

QString pressOk(OvGlobalSettingNewDlg *body)
{
    QWidget *modal = body->window();
    return click(hostFrameButton(modal, OvFrameDialog::Ok)) ? QStringLiteral("ok") : QStringLiteral("no ok button");
}

bool toggle(OvGlobalSettingNewDlg *body, int row, const char *control)
{
    return clickRow(body, row) && click(body->findChild<QWidget *>(QLatin1String(control)));
}

// One control on each page: the switches by a click, the cloud address
// typed.
QString editEveryPage(OvGlobalSettingNewDlg *body)
{
    const std::pair<int, const char *> switches[] = {{0, "chkBlackForbidEdit"},     {1, "chkEnableLostFrame"},
                                                     {2, "chkKeyboardUpDownTurningPage"}, {3, "chkCloudCtrl"},
                                                     {4, "checkBox"}};
    QStringList failed;
    for (const auto &[row, control] : switches)
        if (!toggle(body, row, control))
            failed << QLatin1String(control);
    auto *address = body->findChild<QLineEdit *>(QStringLiteral("lineEdit_address"));
    if (!clickRow(body, 7) || !click(address)
        || !runPointerTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"),
                            QStringLiteral("cloud.example.org")}))
        failed << QStringLiteral("lineEdit_address");
    turnHostEventsFor(200);
    if (!failed.isEmpty())
        return QStringLiteral("not reached: ") + failed.join(QLatin1Char(','));
    return pressOk(body);
}

QString saveShots(OvGlobalSettingNewDlg *body, const QString &folder, const QString &prefix)
{
    QDir().mkpath(folder);
    QWidget *modal = body->window();
    QStringList saved;
    for (int row = 0; row < body->pageList()->count(); ++row) {
        if (!(body->pageList()->item(row)->flags() & Qt::ItemIsEnabled))
            continue;
        clickRow(body, row);
        const QString file = QStringLiteral("%1/%2-row%3.png").arg(folder, prefix).arg(row);
        if (modal->screen()->grabWindow(0).copy(modal->frameGeometry()).save(file))
            saved << QString::number(row);
    }
    click(hostFrameButton(modal, OvFrameDialog::Cancel));
    return QStringLiteral("saved=") + saved.join(QLatin1Char(','));
}

// Walks the focus chain from the page list with Tab: the controls of the
// shown page it reached, and the enabled, visible ones it missed.
QString tabChain(OvGlobalSettingNewDlg *body, const QString &rowText)
{
    clickRow(body, rowText.toInt());
    QWidget *page = body->pageStack()->currentWidget();
    QStringList reached;
    body->pageList()->setFocus();
    for (int i = 0; i < 40; ++i) {
        runPointerTool({QStringLiteral("key"), QStringLiteral("Tab")});
        turnHostEventsFor(30);
        QWidget *focus = QApplication::focusWidget();
        if (focus && page->isAncestorOf(focus) && !reached.contains(focus->objectName()))
            reached << focus->objectName();
    }
    QStringList missed;
    for (QWidget *control : page->findChildren<QWidget *>())
        if (control->isVisibleTo(page) && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)
            && !control->focusProxy() && !reached.contains(control->objectName()))
            missed << control->objectName();
    click(hostFrameButton(body->window(), OvFrameDialog::Cancel));
    return QStringLiteral("reached=%1 missed=%2").arg(reached.join(QLatin1Char(',')), missed.join(QLatin1Char(',')));
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    Announcements bus;
    QString answer;
    if (command == QLatin1String("edit"))
        answer = withDialog(editEveryPage);
    else if (command == QLatin1String("unchanged"))
        answer = withDialog(pressOk);
    else if (command == QLatin1String("shots"))
        return withDialog([argument](OvGlobalSettingNewDlg *body) {
            return saveShots(body, argument.section(QLatin1Char('|'), 0, 0), argument.section(QLatin1Char('|'), 1));
        });
    else if (command == QLatin1String("tab"))
        return withDialog([argument](OvGlobalSettingNewDlg *body) { return tabChain(body, argument); });
    else if (command == QLatin1String("adduser"))
        answer = withDialog([argument](OvGlobalSettingNewDlg *body) {
            return OvSettingsHostSteps::addUserThroughPage(body, argument.section(QLatin1Char('|'), 0, 0),
                                                           argument.section(QLatin1Char('|'), 1));
        });
    else if (command == QLatin1String("lock"))
        return OvSettingsHostSteps::lockWithKey();
    else if (command == QLatin1String("unlock"))
        return OvSettingsHostSteps::unlockTyping(argument.section(QLatin1Char('|'), 0, 0),
                                                 argument.section(QLatin1Char('|'), 1));
    else if (command == QLatin1String("promptshot"))
        return OvSettingsHostSteps::promptShot(argument);
    else if (command == QLatin1String("window"))
        return OvSettingsHostSteps::windowReady();
    else if (command == QLatin1String("windowplace"))
        return OvSettingsHostSteps::windowPlace();
    else if (command == QLatin1String("quit"))
        return OvSettingsHostSteps::closeWindow();
    else if (command == QLatin1String("display-alt9"))
        return OvSettingsHostSteps::withDisplayDialog(OvSettingsHostSteps::altNineTwice);
    else if (command == QLatin1String("display-shots"))
        return OvSettingsHostSteps::withDisplayDialog(
            [argument](QWidget *body) { return OvSettingsHostSteps::displayShots(body, argument); });
    else {
        *known = false;
        return QString();
    }
    // The command's announcement follows the dialog's close.
    waitForHostState([&bus] { return !bus.heard.isEmpty(); }, answer == QLatin1String("ok") ? 5000 : 1000);
    QStringList posts;
    for (const QStringList &keys : bus.heard)
        posts << keys.join(QLatin1Char(','));
    return QStringLiteral("%1 posts=%2 keys=%3").arg(answer).arg(bus.heard.size()).arg(posts.join(QLatin1Char(';')));
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvSettingsHostCommand(const char *command, const char *argument,
                                                                            char *answer, int answerSize)
{
    bool known = false;
    const QString text = run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
