#include "control/external/OvTimecodePanelHostSteps.h"

#include "control/external/OvTimecodePrePlanOrderListModel.h"
#include "control/external/OvTimecodeToolBox.h"
#include "control/external/OvTimecodeToolBoxButton.h"
#include "control/external/OvTimecodeWidget.h"

#include "commands/OvTimeCodeManager.h"
#include "project/OvProjectManager.h"
#include "shell/OvHostCommandWait.h"
#include "shell/OvHostProjectSave.h"
#include "shell/OvUserOperations.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace OvTimecodePanelHostSteps {

namespace {

OvTimecodeWidget *panel()
{
    return dynamic_cast<OvTimecodeWidget *>(OvTimeCodeManager::instance()->panel());
}

int playingRow(const OvTimecodePrePlanOrderListModel *model)
{
    if (!model)
        return -1;
    for (int row = 0; row < model->items().size(); ++row)
        if (model->items().at(row).playing)
            return row;
    return -1;
}

QString describe()
{
    OvTimecodeWidget *shown = panel();
    if (!shown)
        return QStringLiteral("no panel");
    OvTimecodeToolBox *box = shown->toolBox();
    QString text = QStringLiteral("pages=%1 current=%2 in-use=%3 type=%4 tc=%5")
                       .arg(box->count())
                       .arg(box->currentIndex())
                       .arg(box->usefulIndex())
                       .arg(shown->typeText(), shown->timeCodeText());
    for (int index = 0; index < box->count(); ++index) {
        const OvTimecodePrePlanOrderListModel *model = shown->pageModel(index);
        text += QStringLiteral(" [%1 rows=%2 playing=%3]")
                    .arg(box->itemButton(index)->title())
                    .arg(model ? model->rowCount() : 0)
                    .arg(playingRow(model));
    }
    return text;
}

QString check(int index)
{
    OvTimecodeWidget *shown = panel();
    if (!shown)
        return describe();
    OvTimecodeToolBox *box = shown->toolBox();
    if (OvTimecodeToolBoxButton *button = box->itemButton(index >= 0 ? index : box->usefulIndex()))
        button->clickSwitch();
    turnHostEventsFor(200);
    return describe();
}

QString shot(const QString &file)
{
    turnHostEventsFor(300);
    QScreen *screen = QGuiApplication::primaryScreen();
    const QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
    return !picture.isNull() && picture.save(file) ? QStringLiteral("saved") : QStringLiteral("not saved");
}

QString waitFor(const QString &argument)
{
    const QString text = argument.section(QLatin1Char('|'), 0, 0);
    const int timeoutMs = argument.section(QLatin1Char('|'), 1).toInt();
    waitForHostState([&text] { return describe().contains(text); }, timeoutMs > 0 ? timeoutMs : 10000);
    return describe();
}

// Saved, closed and opened again as the operator does it.
QString reopen()
{
    const QString saved = saveProjectForHost();
    if (saved != QLatin1String("saved"))
        return saved;
    OvProjectManager *projects = OvProjectManager::instance();
    const QString path = projects->projectPath();
    OvUserOperations::shared()->closeProject(false, false);
    waitForHostState([projects] { return !projects->isProjectOpen() && !projects->isProjectInTransition(); }, 30000);
    const QString closed = describe();
    OvUserOperations::shared()->openProject(path);
    waitForHostState([projects] { return projects->isProjectOpen() && !projects->isProjectInTransition(); }, 60000);
    turnHostEventsFor(300);
    return QStringLiteral("closed: ") + closed + QStringLiteral(" opened: ") + describe();
}

} // namespace

bool run(const QByteArray &command, const QString &argument, QString *answer)
{
    if (command == "tc-panel")
        *answer = describe();
    else if (command == "tc-check")
        *answer = check(argument.toInt());
    else if (command == "tc-wait")
        *answer = waitFor(argument);
    else if (command == "tc-reopen")
        *answer = reopen();
    else if (command == "tc-shot")
        *answer = shot(argument);
    else
        return false;
    return true;
}

} // namespace OvTimecodePanelHostSteps
