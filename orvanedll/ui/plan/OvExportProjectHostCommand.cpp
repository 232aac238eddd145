#include "ui/plan/OvExportProjectHostCommand.h"

#include "ui/plan/OvExportProject.h"

#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"
#include "shell/OvHostModalDialog.h"
#include "shell/OvMainWindowAccess.h"

#include "dialogs/OvFrameDialog.h"
#include "menus/OvMenuCommandTable.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>

namespace ExportProjectHostSteps {

constexpr int packMenuCommand = 263;
QString shotPath;

bool typeInto(QLineEdit *edit, const QString &text)
{
    return hostClickOn(edit) && hostPressKeys(QStringLiteral("ctrl+a")) &&
           runPointerTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
}

// The text of a box that refused the Ok, closed with its own Ok.
QString closeRefusal(QWidget *exportModal)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == exportModal)
        return QString();
    QStringList texts;
    for (QLabel *label : modal->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts.append(label->text());
    hostClickOn(hostFrameButton(modal, OvFrameDialog::Ok));
    return texts.join(QLatin1Char(' '));
}

QString pack(OvExportProject *body, const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char('|'));
    QWidget *modal = body->window();
    auto *name = body->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    auto *folder = body->findChild<QLineEdit *>(QStringLiteral("lineEdit_2"));
    auto *media = body->findChild<QComboBox *>(QStringLiteral("comboBox"));
    if (!typeInto(name, parts.value(1)) || !typeInto(folder, parts.value(0)))
        return QStringLiteral("not typed");
    if (parts.value(2) == QLatin1String("1") && media->currentIndex() == 0)
        hostClickOn(media) && hostPressKeys(QStringLiteral("Down")) && hostPressKeys(QStringLiteral("Return"));
    turnHostEventsFor(200);
    if (!shotPath.isEmpty())
        modal->grab().save(shotPath);
    hostClickOn(hostFrameButton(modal, OvFrameDialog::Ok));
    turnHostEventsFor(500);
    const QString refusal = closeRefusal(modal);
    if (!refusal.isEmpty()) {
        turnHostEventsFor(300);
        hostClickOn(hostFrameButton(modal, OvFrameDialog::Cancel));
        return QStringLiteral("refused ") + refusal;
    }
    waitForHostState([body] { return body->progressText().startsWith(QStringLiteral("打包完成!")); }, 120000);
    const QString ended = body->progressText();
    const QString target = body->projectFolder();
    if (!shotPath.isEmpty())
        modal->grab().save(QString(shotPath).replace(QStringLiteral(".png"), QStringLiteral("-done.png")));
    hostClickOn(hostFrameButton(modal, OvFrameDialog::Ok));
    return QStringLiteral("packed %1 %2").arg(target, ended.simplified());
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("export")) {
        // The host's own answerer of dialogs leaves this run's dialogs alone.
        qApp->setProperty("ovSceneDrivesDialogs", true);
        const QString answer = driveHostDialog<OvExportProject>(
            [] { runMenuCommand(packMenuCommand); }, [argument](OvExportProject *body) { return pack(body, argument); });
        qApp->setProperty("ovSceneDrivesDialogs", false);
        return answer;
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

} // namespace ExportProjectHostSteps

extern "C" __attribute__((visibility("default"))) int OvExportProjectHostCommand(const char *command,
                                                                                 const char *argument, char *answer,
                                                                                 int answerSize)
{
    bool known = false;
    const QString text =
        ExportProjectHostSteps::run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
