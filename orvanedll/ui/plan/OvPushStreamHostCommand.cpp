#include "ui/plan/OvPushStreamHostCommand.h"

#include "ui/plan/OvPushStreamDlg.h"

#include "displays/OvMonitorManager.h"
#include "displays/OvMonitorPushStreamItem.h"
#include "displays/OvPushStreamManager.h"
#include "project/OvProjectManager.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"
#include "shell/OvHostModalDialog.h"
#include "shell/OvMainWindowAccess.h"

#include "dialogs/OvFrameDialog.h"
#include "menus/OvMenuCommandTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QLabel>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace PushStreamHostSteps {

// Runs the menu command, as the title bar's menu entry does, and `drive`
// inside the dialog.
QString withDialog(const std::function<QString(OvPushStreamDlg *)> &drive)
{
    return driveHostDialog<OvPushStreamDlg>([] { runMenuCommand(OvMonitorManager::pushStreamMenuCommand); }, drive);
}

QString enterSettings(OvPushStreamDlg *body, const QString &address)
{
    QWidget *modal = body->window();
    QStringList missed;
    if (!hostClickOn(body->addressEdit()) || !hostPressKeys(QStringLiteral("ctrl+a"))
        || !runPointerTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), address}))
        missed << QStringLiteral("address");
    // The first output under "无".
    if (!hostClickOn(body->outputBox()) || !hostPressKeys(QStringLiteral("Down")) || !hostPressKeys(QStringLiteral("Return")))
        missed << QStringLiteral("output");
    if (!body->pushSwitch()->isChecked() && !hostClickOn(body->pushSwitch()))
        missed << QStringLiteral("switch");
    turnHostEventsFor(200);
    if (body->addressEdit()->text() != address || body->outputBox()->currentIndex() != 1
        || !body->pushSwitch()->isChecked())
        missed << QStringLiteral("typed=%1 output=%2 switch=%3")
                      .arg(body->addressEdit()->text(), body->outputBox()->currentText())
                      .arg(body->pushSwitch()->isChecked());
    if (!hostClickOn(hostFrameButton(modal, OvFrameDialog::Ok)))
        missed << QStringLiteral("ok");
    // A refusal's box comes and goes; the dialog then still stands.
    turnHostEventsFor(1000);
    if (!missed.isEmpty()) {
        hostClickOn(hostFrameButton(modal, OvFrameDialog::Cancel));
        return QStringLiteral("not reached: ") + missed.join(QLatin1Char(','));
    }
    if (openHostDialogBody<OvPushStreamDlg>() != body)
        return QStringLiteral("closed");
    hostClickOn(hostFrameButton(modal, OvFrameDialog::Cancel));
    return QStringLiteral("refused");
}

// Watches for the push's failure box and keeps the host's own answerer of
// dialogs from closing it, so that a scene sees whether it closes itself.
class FailureBoxWatch : public QObject
{
public:
    static FailureBoxWatch &shared()
    {
        static FailureBoxWatch *watch = [] {
            auto *made = new FailureBoxWatch;
            qApp->installEventFilter(made);
            return made;
        }();
        return *watch;
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (!dialog || !dialog->isWindow())
            return false;
        if (event->type() == QEvent::Show && isFailureBox(dialog)) {
            m_box = dialog;
            m_shown = true;
            m_clock.start();
            m_closedAfter = -1;
            // Filters installed later run first: the host's answerer never
            // hears of this box.
            return true;
        }
        if (event->type() == QEvent::Hide && dialog == m_box && m_closedAfter < 0)
            m_closedAfter = m_clock.elapsed();
        return false;
    }
    // "shown=<0|1> closed-after=<ms, -1 while open>"
    QString told(int timeoutMs) const
    {
        // The box's window may go once it closed.
        waitForHostState([this] { return m_shown && m_closedAfter >= 0; }, timeoutMs);
        return QStringLiteral("shown=%1 closed-after=%2").arg(m_shown ? 1 : 0).arg(m_closedAfter);
    }

private:
    static bool isFailureBox(QDialog *dialog)
    {
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->text() == QCoreApplication::translate("OvMonitorPushStreamItem", "无法连接到服务器"))
                return true;
        return false;
    }

    QPointer<QDialog> m_box;
    bool m_shown = false;
    QElapsedTimer m_clock;
    qint64 m_closedAfter = -1;
};

OvMonitorPushStreamItem *push()
{
    OvMonitorManager *outputs = OvMonitorManager::instance();
    return outputs ? outputs->pushStreamManager()->findMonitorPushItem() : nullptr;
}

QString state()
{
    OvMonitorPushStreamItem *item = push();
    return QStringLiteral("state=%1").arg(item ? int(item->state()) : -1);
}

QString waitForState(const QString &argument)
{
    const int wanted = argument.section(QLatin1Char('|'), 0, 0).toInt();
    const int timeoutMs = argument.section(QLatin1Char('|'), 1).toInt();
    waitForHostState([wanted] { return push() && int(push()->state()) == wanted; }, timeoutMs);
    return state();
}

QString closeProject()
{
    QElapsedTimer clock;
    clock.start();
    OvProjectManager::instance()->closeProject();
    const qint64 took = clock.elapsed();
    return QStringLiteral("closed %1 ms=%2").arg(state()).arg(took);
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    FailureBoxWatch::shared();
    if (command == QLatin1String("box"))
        return FailureBoxWatch::shared().told(argument.toInt());
    if (command == QLatin1String("dialog"))
        return withDialog([argument](OvPushStreamDlg *body) { return enterSettings(body, argument); });
    if (command == QLatin1String("wait"))
        return waitForState(argument);
    if (command == QLatin1String("state"))
        return state();
    if (command == QLatin1String("turn")) {
        turnHostEventsFor(argument.toInt());
        return state();
    }
    if (command == QLatin1String("save"))
        return OvProjectManager::instance()->saveProject() ? QStringLiteral("true") : QStringLiteral("false");
    if (command == QLatin1String("close"))
        return closeProject();
    if (command == QLatin1String("quit")) {
        QMainWindow *window = OvMainWindowAccess::current();
        if (window)
            QTimer::singleShot(0, window, [window] { window->close(); });
        return QStringLiteral("closing");
    }
    *known = false;
    return QString();
}

} // namespace PushStreamHostSteps

extern "C" __attribute__((visibility("default"))) int OvPushStreamHostCommand(const char *command, const char *argument,
                                                                              char *answer, int answerSize)
{
    bool known = false;
    const QString text =
        PushStreamHostSteps::run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
