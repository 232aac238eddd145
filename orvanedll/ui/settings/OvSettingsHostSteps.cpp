#include "ui/settings/OvSettingsHostSteps.h"

#include "ui/settings/OvDisplaySettingDlg.h"
#include "ui/settings/OvGlobalUserManageSet.h"
#include "ui/settings/OvPasswordDetectionDlg.h"

#include "displays/OvHostOutputWindow.h"
#include "displays/OvMonitorCommands.h"
#include "displays/OvMonitorManager.h"
#include "programs/OvSwitchDetector.h"
#include "shell/OvHostModalDialog.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"
#include "shell/OvMainWindowAccess.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvWindowServices.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvPointRectGeometry.h"

#include "dialogs/OvFrameDialog.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "smalldialogs/OvAddUserDlg.h"
#include "widgets/OvToolButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QWindow>

namespace OvSettingsHostSteps {

namespace {

bool xdo(const QStringList &arguments)
{
    return runPointerTool(arguments);
}

bool typeText(const QString &text)
{
    return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

bool pressKey(const QString &key)
{
    return xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key});
}

bool clickAt(const QPoint &global, int button = 1)
{
    return xdo({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())})
           && xdo({QStringLiteral("click"), QString::number(button)});
}

bool click(QWidget *widget)
{
    return widget && clickAt(widget->mapToGlobal(widget->rect().center()));
}

// The shown modal window holding a body of the type, once it is exposed and
// active.
template <class Body>
Body *shownBody()
{
    QWidget *modal = QApplication::activeModalWidget();
    Body *body = modal ? modal->findChild<Body *>() : nullptr;
    if (!body || !modal->windowHandle() || !modal->windowHandle()->isExposed() || QApplication::activeWindow() != modal)
        return nullptr;
    return body;
}

// Arms a check that runs `drive` inside the modal loop of the next window
// holding a Body (the key or click that opens it runs that loop in the
// caller's stack). The flag says whether it ran.
template <class Body>
std::shared_ptr<bool> whenShown(const std::function<void(Body *)> &drive)
{
    auto ran = std::make_shared<bool>(false);
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, drive, ran] {
        Body *body = shownBody<Body>();
        if (!body)
            return;
        poll->stop();
        poll->deleteLater();
        turnHostEventsFor(300);
        drive(body);
        *ran = true;
    });
    poll->start(100);
    return ran;
}

bool locked()
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RT_Locked"));
}

bool focusMainWindow()
{
    QMainWindow *window = OvMainWindowAccess::current();
    if (!window)
        return false;
    window->raise();
    window->activateWindow();
    waitForHostState([window] { return QApplication::activeWindow() == window; }, 60000);
    turnHostEventsFor(300);
    return true;
}

bool saveWindow(QWidget *window, const QString &file)
{
    return window->screen()->grabWindow(0).copy(window->frameGeometry()).save(file);
}

} // namespace

// A display station opens a project of its own as its window starts, and
// with it the default pre-plans of the stages there are by then: the steps
// wait until it is open and no switch runs, or they would run inside the
// pre-plans' switch (holding its end back), or it inside them.
QString windowReady()
{
    const bool made = OvMainWindowAccess::current() && OvMainWindowAccess::isInitialized();
    const bool display = OvConfiger::instance()->stringValue(QStringLiteral("ExeName")) == QLatin1String("Display");
    const OvSwitchDetector *switches = OvSwitchDetector::existing();
    const bool settled = (!display || OvProjectStateProbe::isOpen()) && (!switches || switches->isIdle());
    return made && settled ? QStringLiteral("ok") : QStringLiteral("waiting");
}

QString windowPlace()
{
    QMainWindow *window = OvMainWindowAccess::current();
    if (!window || !window->screen())
        return QStringLiteral("no window");
    turnHostEventsFor(500);
    const QRect room = window->screen()->availableGeometry();
    const QRect at = window->frameGeometry();
    return QStringLiteral("maximised=%1 onscreen=%2 fills=%3")
        .arg(window->isMaximized() ? 1 : 0)
        .arg(room.contains(at) ? 1 : 0)
        .arg(at == room ? 1 : 0);
}

QString closeWindow()
{
    QMainWindow *window = OvMainWindowAccess::current();
    if (!window)
        return QStringLiteral("no window");
    QTimer::singleShot(0, window, [window] { window->close(); });
    return QStringLiteral("closing");
}

QString lockWithKey()
{
    if (!focusMainWindow())
        return QStringLiteral("no window");
    pressKey(QStringLiteral("ctrl+l"));
    waitForHostState([] { return locked(); }, 10000);
    return QStringLiteral("locked=%1").arg(locked() ? 1 : 0);
}

QString unlockTyping(const QString &wrong, const QString &right)
{
    if (!focusMainWindow())
        return QStringLiteral("no window");
    QString error;
    const auto ran = whenShown<OvPasswordDetectionDlg>([&](OvPasswordDetectionDlg *prompt) {
        typeText(wrong);
        pressKey(QStringLiteral("Return"));
        turnHostEventsFor(300);
        if (auto *line = prompt->findChild<QLabel *>(QStringLiteral("lbl_detection")))
            error = line->text();
        pressKey(QStringLiteral("ctrl+a"));
        typeText(right);
        pressKey(QStringLiteral("KP_Enter"));
        turnHostEventsFor(200);
    });
    pressKey(QStringLiteral("ctrl+l"));
    waitForHostState([&] { return *ran && !locked(); }, 30000);
    return QStringLiteral("error=%1 locked=%2").arg(error).arg(locked() ? 1 : 0);
}

QString promptShot(const QString &file)
{
    if (!focusMainWindow())
        return QStringLiteral("no window");
    bool saved = false;
    const auto ran = whenShown<OvPasswordDetectionDlg>([&](OvPasswordDetectionDlg *prompt) {
        saved = saveWindow(prompt->window(), file);
        click(hostFrameButton(prompt->window(), OvFrameDialog::Cancel));
    });
    pressKey(QStringLiteral("ctrl+l"));
    waitForHostState([&] { return *ran && !shownBody<OvPasswordDetectionDlg>(); }, 30000);
    return saved ? QStringLiteral("saved") : QStringLiteral("not saved");
}

QString addUserThroughPage(QWidget *settingsBody, const QString &name, const QString &password)
{
    auto *list = settingsBody->findChild<QListWidget *>(QStringLiteral("listWidget"));
    auto *page = settingsBody->findChild<OvGlobalUserManageSet *>();
    if (!list || !page)
        return QStringLiteral("no users page");
    const QList<QListWidgetItem *> rows = list->findItems(OvGlobalUserManageSet::tr("用户管理"), Qt::MatchExactly);
    if (rows.isEmpty() || !clickAt(list->viewport()->mapToGlobal(list->visualItemRect(rows.first()).center())))
        return QStringLiteral("no users row");
    turnHostEventsFor(200);
    const auto ran = whenShown<OvAddUserDlg>([&](OvAddUserDlg *dialog) {
        click(dialog->userNameEdit());
        typeText(name);
        click(dialog->passwordEdit());
        typeText(password);
        click(dialog->roleButton(1));
        turnHostEventsFor(100);
        click(hostFrameButton(dialog->window(), OvFrameDialog::Ok));
    });
    click(page->findChild<QWidget *>(QStringLiteral("btn_inputAdd")));
    waitForHostState([&] { return *ran && !shownBody<OvAddUserDlg>(); }, 30000);
    const int users = page->users().size();
    click(hostFrameButton(settingsBody->window(), OvFrameDialog::Ok));
    return QStringLiteral("users=%1").arg(users);
}

QString withDisplayDialog(const std::function<QString(QWidget *body)> &drive)
{
    QMainWindow *window = OvMainWindowAccess::current();
    QWidget *page = window ? window->findChild<QWidget *>(QStringLiteral("DisplayPage")) : nullptr;
    if (!page || !focusMainWindow())
        return QStringLiteral("no display page");
    QString answer = QStringLiteral("no dialog");
    const auto ran = whenShown<OvDisplaySettingDlg>([&](OvDisplaySettingDlg *body) { answer = drive(body); });
    // The context menu is a popup of its own loop: its entry is picked with
    // the keys once it shows.
    QPointer<QTimer> menuPoll = new QTimer(qApp);
    QObject::connect(menuPoll, &QTimer::timeout, [menuPoll] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Clicked once the server shows it: a loaded machine maps a popup late.
        if (!menu || !menu->isVisible() || !menu->windowHandle() || !menu->windowHandle()->isExposed())
            return;
        menuPoll->stop();
        menuPoll->deleteLater();
        if (!menu->actions().isEmpty())
            clickAt(menu->mapToGlobal(menu->actionGeometry(menu->actions().first()).center()));
    });
    menuPoll->start(100);
    // The page takes the click once its window shows on the display.
    waitForHostState([page] { return page->isVisible() && page->window()->windowHandle()
                                     && page->window()->windowHandle()->isExposed(); }, 30000);
    turnHostEventsFor(500);
    // A loaded machine may let the first clicks go before the page takes
    // them: a few more tries.
    for (int attempt = 0; attempt < 6 && !*ran; ++attempt) {
        clickAt(page->mapToGlobal(page->rect().center()), 3);
        waitForHostState([&] { return *ran; }, 5000);
    }
    waitForHostState([&] { return *ran && !shownBody<OvDisplaySettingDlg>(); }, 60000);
    if (menuPoll)
        menuPoll->deleteLater();
    return answer;
}

namespace {
// The main window, the simulated output windows and the modal dialog open
// over them in the X server's stacking order of the root's children
// ("main", "output<N>", "dialog"). A window made again by a flag change
// gets a new id, so they are named by role.
QString outputStacking()
{
    QHash<QString, QString> names;
    if (QMainWindow *window = OvMainWindowAccess::current())
        names.insert(QStringLiteral("0x%1").arg(window->winId(), 0, 16), QStringLiteral("main"));
    if (OvWindowServices::shared().analogMonitors)
        for (QWidget *monitor : OvWindowServices::shared().analogMonitors())
            names.insert(QStringLiteral("0x%1").arg(monitor->window()->winId(), 0, 16),
                         QStringLiteral("output%1%2").arg(names.size()).arg(monitor->window()->isVisible() ? "" : "(hidden)"));
    if (QWidget *dialog = QApplication::activeModalWidget())
        names.insert(QStringLiteral("0x%1").arg(dialog->winId(), 0, 16), QStringLiteral("dialog"));
    // Asking an id may make the native window: it reaches the server with
    // the next turn of events.
    turnHostEventsFor(200);
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    tree.waitForFinished(10000);
    QStringList order;
    for (const QString &line : QString::fromUtf8(tree.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString id = line.trimmed().section(QLatin1Char(' '), 0, 0);
        if (names.contains(id))
            order << names.value(id);
    }
    return order.join(QLatin1Char(','));
}
}


// The native window of the first simulated output, 0 without one.
WId firstOutputWindow()
{
    if (!OvWindowServices::shared().analogMonitors)
        return 0;
    const QList<QWidget *> monitors = OvWindowServices::shared().analogMonitors();
    return monitors.isEmpty() || !monitors.first() ? 0 : monitors.first()->window()->winId();
}

QString altNineTwice(QWidget *body)
{
    addHostOutputWindow();
    const QString before = outputStacking();
    const WId outputBefore = firstOutputWindow();
    QStringList tops;
    QStringList stackings;
    for (int press = 0; press < 2; ++press) {
        pressKey(QStringLiteral("alt+9"));
        turnHostEventsFor(800);
        tops << QString::number(OvConfiger::instance()->getConfigBool(QStringLiteral("OutputTop")) ? 1 : 0);
        stackings << outputStacking();
    }
    const bool sameOutput = outputBefore != 0 && firstOutputWindow() == outputBefore;
    click(hostFrameButton(body->window(), OvFrameDialog::Cancel));
    return QStringLiteral("top=%1 windows=%2/%3 output=%4")
        .arg(tops.join(QLatin1Char(',')), before, stackings.join(QLatin1Char('/')),
             sameOutput ? QStringLiteral("same window") : QStringLiteral("a new window"));
}

QString displayShots(QWidget *body, const QString &prefix)
{
    auto *list = body->findChild<QListWidget *>(QStringLiteral("listWidget"));
    QStringList saved;
    for (int row = 0; list && row < list->count(); ++row) {
        clickAt(list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center()));
        turnHostEventsFor(300);
        if (saveWindow(body->window(), QStringLiteral("%1-row%2.png").arg(prefix).arg(row)))
            saved << QString::number(row);
    }
    click(hostFrameButton(body->window(), OvFrameDialog::Cancel));
    return QStringLiteral("saved=") + saved.join(QLatin1Char(','));
}

} // namespace OvSettingsHostSteps
