#include "ui/medialibrary/OvPrePlanGroupWidgetHostCommand.h"

#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaPlayContainer.h"
#include "ui/medialibrary/OvPrePlanGroupWidget.h"
#include "ui/medialibrary/OvTabContainerWidget.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramItem.h"
#include "shell/OvHostCommandAnswer.h"

#include "datapack/OvDataPack.h"
#include "safeobject/OvGuid.h"

#include "kit/OvOrderListWidget.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollArea>
#include <QTimer>

namespace {

OvPrePlanGroupWidget *workPagePanel()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (QWidget *page = top->findChild<QWidget *>(QStringLiteral("PlayPageWidget")))
            if (auto *panel = page->findChild<OvPrePlanGroupWidget *>())
                return panel;
    return nullptr;
}

QString nodeName(const QObject *node)
{
    if (auto *group = qobject_cast<const OvMediaGroup *>(node))
        return group->name();
    auto *item = dynamic_cast<const OvMediaItemBase *>(node);
    return item ? item->name() : QString();
}

OvMediaPlayContainer *shownGrid(OvPrePlanGroupWidget *panel)
{
    OvTabContainerWidget *page = panel->getMediaLibWidget()->currentTabContainer();
    return page ? qobject_cast<OvMediaPlayContainer *>(page->container(OvTabContainerWidget::ThumbView)) : nullptr;
}

QString state(OvPrePlanGroupWidget *panel)
{
    QStringList rows;
    for (int row = 0; row < panel->groupList()->count(); ++row)
        rows << panel->groupList()->item(row)->text();
    QStringList shown;
    if (OvMediaGroup *group = panel->currentGroup())
        for (OvMediaNode *child : group->children())
            if (OvMediaPlayContainer *grid = shownGrid(panel); grid && grid->tileOf(child))
                shown << nodeName(child);
    return QStringLiteral("rows=%1 current=%2 shown=%3")
        .arg(rows.join(QLatin1Char(',')))
        .arg(panel->groupList()->currentRow())
        .arg(shown.join(QLatin1Char(',')));
}

QPoint rowCentre(OvPrePlanGroupWidget *panel, int row)
{
    QListWidget *list = panel->groupList();
    return list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
}

QStringList moveTo(const QPoint &point)
{
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()), QStringLiteral("sleep"),
            QStringLiteral("0.2")};
}

QString rename(OvPrePlanGroupWidget *panel, const QString &argument)
{
    const int row = argument.section(QLatin1Char('|'), 0, 0).toInt();
    const QString name = argument.section(QLatin1Char('|'), 1);
    if (!panel->groupList()->item(row))
        return QStringLiteral("no row");
    // As a person does it: a click on the row, its menu, the entry chosen by
    // keys (the delete entry comes first when it is shown), then the name.
    QStringList steps = moveTo(rowCentre(panel, row));
    steps << QStringLiteral("click") << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.3")
          << QStringLiteral("click") << QStringLiteral("3") << QStringLiteral("sleep") << QStringLiteral("0.5");
    QListWidget *list = panel->groupList();
    const bool withMainKv = panel->isMainKvName(list->item(0)->text());
    if (list->count() > 1 + (withMainKv ? 1 : 0))
        steps << QStringLiteral("key") << QStringLiteral("Down");
    steps << QStringLiteral("key") << QStringLiteral("Down") << QStringLiteral("key") << QStringLiteral("Return")
          << QStringLiteral("sleep") << QStringLiteral("0.5") << QStringLiteral("key") << QStringLiteral("ctrl+a");
    // The typed text takes every argument after it: a run of its own.
    if (!runPointerTool(steps)
        || !runPointerTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), name})
        || !runPointerTool({QStringLiteral("key"), QStringLiteral("Return")}))
        return QStringLiteral("xdotool failed");
    waitForHostState(
        [list, row, name] {
            QListWidgetItem *item = list->item(row);
            return item && item->text() == name;
        },
        5000);
    return state(panel);
}

QString drag(OvPrePlanGroupWidget *panel, const QString &argument)
{
    const QString name = argument.section(QLatin1Char('|'), 0, 0);
    const int row = argument.section(QLatin1Char('|'), 1).toInt();
    OvMediaGroup *group = panel->currentGroup();
    OvMediaPlayContainer *grid = shownGrid(panel);
    OvMediaNode *prePlan = nullptr;
    for (OvMediaNode *child : group ? group->children() : QList<OvMediaNode *>())
        if (nodeName(child) == name)
            prePlan = child;
    OvMediaDisplayWidget *tile = grid && prePlan ? grid->tileOf(prePlan) : nullptr;
    if (!tile || !panel->groupList()->item(row))
        return QStringLiteral("no tile or row");
    // A small work page shows part of the panel: the row and the tile are
    // scrolled into view and the drag starts on the tile's visible part.
    panel->groupList()->scrollToItem(panel->groupList()->item(row));
    grid->scrollArea()->ensureWidgetVisible(tile, 0, 0);
    turnHostEventsFor(200);
    const QRect visible = tile->visibleRegion().boundingRect();
    if (visible.isEmpty())
        return QStringLiteral("tile hidden");
    const QPoint from = tile->mapToGlobal(visible.center());
    const QPoint to = rowCentre(panel, row);
    QStringList steps = moveTo(from);
    steps << QStringLiteral("mousedown") << QStringLiteral("1");
    for (int step = 1; step <= 10; ++step)
        steps << moveTo(from + (to - from) * step / 10);
    steps << QStringLiteral("mouseup") << QStringLiteral("1");
    if (!runPointerTool(steps))
        return QStringLiteral("xdotool failed");
    QPointer<OvMediaNode> moved(prePlan);
    waitForHostState([moved, group] { return !moved || moved->parent() != group; }, 5000);
    return moved && moved->parent() ? QStringLiteral("in ") + nodeName(moved->parent()) : QStringLiteral("gone");
}

// A pre-plan of one empty program in the current group, made by the library
// as loading a project would.
void addPrePlan(OvPrePlanGroupWidget *panel, const QString &name)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library || !panel->currentGroup())
        return;
    OvDataPack element;
    element.setName(QStringLiteral("PrePlan"));
    element.setValue(QStringLiteral("name"), name);
    element.setValue(QStringLiteral("guid"), createGuid());
    element.appendChild(OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()}));
    library->addPrePlanItem(panel->currentGroup(), element);
    turnHostEventsFor(300);
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    OvPrePlanGroupWidget *panel = workPagePanel();
    if (!panel)
        return QStringLiteral("no panel");
    if (command == QLatin1String("add")) {
        panel->addGroupButton->click();
        turnHostEventsFor(300);
    } else if (command == QLatin1String("preplan")) {
        addPrePlan(panel, argument);
    } else if (command == QLatin1String("choose")) {
        panel->groupList()->setCurrentRow(argument.toInt());
        turnHostEventsFor(300);
    } else if (command == QLatin1String("rename")) {
        return rename(panel, argument);
    } else if (command == QLatin1String("drag")) {
        return drag(panel, argument);
    } else if (command == QLatin1String("quit")) {
        // Once the answers are out, as the window's own close would.
        QTimer::singleShot(0, panel->window(), [window = panel->window()] { window->close(); });
        return QStringLiteral("closing");
    } else if (command == QLatin1String("shot")) {
        turnHostEventsFor(300);
        return panel->grab().save(argument) ? QStringLiteral("saved") : QStringLiteral("not saved");
    } else if (command != QLatin1String("state")) {
        *known = false;
        return QString();
    }
    return state(panel);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvPrePlanGroupHostCommand(const char *command,
                                                                                const char *argument, char *answer,
                                                                                int answerSize)
{
    bool known = false;
    const QString text = run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
