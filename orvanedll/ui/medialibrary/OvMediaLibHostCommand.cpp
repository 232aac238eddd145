#include "ui/medialibrary/OvMediaLibHostCommand.h"

#include "ui/OvButtonGroup.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"
#include "ui/medialibrary/OvMediaListContainer.h"
#include "ui/medialibrary/OvMediaPlayContainer.h"
#include "ui/medialibrary/OvMediaTreeWidget.h"
#include "ui/medialibrary/OvTabContainerWidget.h"
#include "ui/medialibrary/OvDrawnMediaEditorsHostScene.h"
#include "ui/medialibrary/OvMediaCreationHostScene.h"
#include "ui/medialibrary/OvTextMediaHostScene.h"
#include "ui/medialibrary/OvTableHostScene.h"
#include "ui/medialibrary/OvHostSceneSteps.h"

#include "commands/MediaAddFile.h"
#include "commands/MediaAddGroup.h"
#include "commands/MediaAddPlaylist.h"
#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/st_PlayListParam.h"
#include "programs/OvProgramItem.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"

#include "command/OvCommandManager.h"
#include "datapack/OvDataPack.h"
#include "widgets/OvToolButton.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

// The panel's "import folder" entry.
constexpr int importFolderMenu = 1378;

QPointer<OvMediaLibWidget> secondPanel;

OvMediaLibWidget *workPagePanel()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (QWidget *page = top->findChild<QWidget *>(QStringLiteral("PlayPageWidget")))
            for (auto *panel : page->findChildren<OvMediaLibWidget *>())
                // Not the pre-plan group panel's own library.
                if (panel->objectName() != QLatin1String("mediaLib"))
                    return panel;
    return nullptr;
}

// Turns the events for that long, asleep between them (a loop of
// processEvents with a time limit never waits, and spun a core throughout).
void settle(int ms)
{
    turnHostEventsFor(ms);
}

void addPrePlan(OvMediaLibraryManager *library, OvMediaGroup *into, const QString &name)
{
    OvDataPack element;
    element.setName("PrePlan");
    element.setValue("name", name);
    element.setValue("guid", createGuid());
    element.appendChild(OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()}));
    library->addPrePlanItem(into, element);
}

QString generate(const QString &argument)
{
    const QStringList paths = argument.split(QLatin1Char('|'));
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *media = library ? library->groupOfType(1) : nullptr;
    OvMediaGroup *prePlans = library ? library->groupOfType(8) : nullptr;
    if (paths.size() < 2 || !media || !prePlans)
        return QStringLiteral("no library");
    const QString clip = paths.at(0);
    QStringList ids;
    for (int i = 0; i < paths.size(); ++i)
        ids.append(createGuid());
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddFile>(media->safeId(), paths, ids, -1));
    const QString tabId = createGuid();
    OvCMD::executeCommand(
        std::make_shared<CmdImpl::Media::AddGroup>(tabId, QStringLiteral("标签1"), 32, QString(), -1, false, true));
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddFile>(tabId, clip, createGuid()));
    st_PlayListParam list;
    list.name = QStringLiteral("循环列表");
    st_PlayListParam::_PlayItemInfo entry;
    entry.resourceid = media->children().isEmpty() ? QString() : media->children().first()->safeId();
    entry.path = clip;
    list.entries.append(entry);
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddPlaylist>(createGuid(), list));
    OvMediaGroup *planGroup = prePlans->childGroupAt(0) ? prePlans->childGroupAt(0) : prePlans;
    addPrePlan(library, planGroup, QStringLiteral("开场"));
    addPrePlan(library, planGroup, QStringLiteral("结束"));
    settle(1500);
    OvMediaLibWidget *panel = workPagePanel();
    if (!panel)
        return QStringLiteral("no panel");
    QStringList pages;
    for (OvMediaGroup *group : library->topGroups())
        if (panel->getTabContainerWidget(group))
            pages.append(QStringLiteral("%1:%2").arg(group->name()).arg(group->groupType()));
    return pages.join(QLatin1Char(','));
}

QSize firstTileSize(OvMediaLibWidget *panel)
{
    OvTabContainerWidget *page = panel ? panel->currentTabContainer() : nullptr;
    auto *grid = page ? dynamic_cast<OvMediaPlayContainer *>(page->container(OvTabContainerWidget::ThumbView)) : nullptr;
    if (!grid || grid->tiles().isEmpty())
        return QSize();
    return grid->tiles().first()->size();
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString state(OvMediaLibWidget *panel)
{
    OvTabContainerWidget *page = panel->currentTabContainer();
    auto *grid = page ? dynamic_cast<OvMediaPlayContainer *>(page->container(OvTabContainerWidget::ThumbView)) : nullptr;
    auto *list = page ? dynamic_cast<OvMediaListContainer *>(page->container(OvTabContainerWidget::ListView)) : nullptr;
    return QStringLiteral("group=%1 filter=%2 mode=%3 rows=%4 placed=%5 tile=%6 second=%7 step=%8 pages=%9")
        .arg(panel->currentGroup() ? panel->currentGroup()->name() : QStringLiteral("none"))
        .arg(panel->mediaFilter())
        .arg(page ? page->showMode() : 0)
        .arg(list ? list->getMediaTreeWidget()->topLevelItemCount() : -1)
        .arg(grid ? grid->placedCount() : -1)
        .arg(sizeText(firstTileSize(panel)))
        .arg(sizeText(firstTileSize(secondPanel)))
        .arg(OvMediaLibWidget::storedThumbStep())
        .arg(panel->tabContainers().size());
}

QString save(QWidget *widget, const QString &path)
{
    if (!widget)
        return QStringLiteral("no panel");
    settle(300);
    return widget->grab().save(path) ? QStringLiteral("saved") : QStringLiteral("not saved");
}

// Ctrl+I on the work page's panel, then the paths typed into the file
// chooser and Return, all by xdotool as a person would; the answer names
// the selected items with their durations once the three are selected and
// probed (until then an item holds the default duration).
// Raises the panel's window and waits until it has the keys: a key sent
// before went to no window.
void focusPanel(OvMediaLibWidget *panel)
{
    panel->window()->raise();
    panel->window()->activateWindow();
    // The panel's keys reach it while the focus is within it.
    for (QWidget *child : panel->findChildren<QWidget *>())
        if (child->isVisible() && child->focusPolicy() != Qt::NoFocus) {
            child->setFocus();
            break;
        }
    QElapsedTimer activating;
    activating.start();
    while (activating.elapsed() < 60000
           && (QApplication::activeWindow() != panel->window() || !panel->isAncestorOf(QApplication::focusWidget())))
        settle(50);
    settle(300);
}

// The chooser runs its own loop, in which the timer goes on: the typing
// starts, from a process of its own, once the chooser is shown and has the
// keys (on a loaded machine a fixed pause before it typed into a chooser
// not yet there, and the names were lost). The timer's "typed" property
// says whether it did.
void typeIntoChooser(QTimer &shown, const QString &typed)
{
    const QString typing = QStringLiteral("xdotool type --delay 5 -- '%1'; sleep 0.3; xdotool key Return").arg(typed);
    QObject::connect(&shown, &QTimer::timeout, [&shown, typing] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isVisible() || QApplication::activeWindow() != chooser || !chooser->windowHandle()
            || !chooser->windowHandle()->isExposed())
            return;
        shown.stop();
        shown.setProperty("typed", true);
        QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), typing});
    });
    shown.start(50);
}

QString addByKeys(OvMediaLibWidget *panel, const QStringList &paths)
{
    focusPanel(panel);
    QStringList quoted;
    for (const QString &path : paths)
        quoted.append(QLatin1Char('"') + QFileInfo(path).fileName() + QLatin1Char('"'));
    const QString folder = QFileInfo(paths.value(0)).absolutePath();
    OvConfiger::instance()->setConfigValue(QStringLiteral("LastOpenDir"), folder);
    QProcess::startDetached(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                                                        QStringLiteral("ctrl+i")});
    QTimer shown;
    typeIntoChooser(shown, quoted.join(QLatin1Char(' ')));
    // A bound for a loaded machine, not a pace.
    QElapsedTimer waited;
    waited.start();
    QStringList selected;
    while (waited.elapsed() < 120000) {
        settle(100);
        OvTabContainerWidget *page = panel->currentTabContainer();
        OvMediaContainerBase *view = page ? page->currentContainer() : nullptr;
        selected.clear();
        bool probed = true;
        for (OvMediaDisplayWidget *widget : view ? view->selectedNodes() : QList<OvMediaDisplayWidget *>())
            if (auto *item = dynamic_cast<OvMediaItemBase *>(widget->node())) {
                selected.append(QStringLiteral("%1:%2").arg(QFileInfo(item->path()).fileName()).arg(item->record()->duration));
                probed = probed && item->initState() == IS_Ready;
            }
        if (selected.size() == paths.size() && probed)
            break;
    }
    if (!shown.property("typed").toBool())
        return QStringLiteral("no chooser with the keys; window active %1").arg(QApplication::activeWindow() == panel->window());
    return QStringLiteral("selected=%1 %2").arg(selected.size()).arg(selected.join(QLatin1Char(',')));
}

// The panel's "import folder" entry, the folder typed into its chooser and
// Return; answers the library's item count under the folder's path once it
// has held for two seconds.
QString addFolderByKeys(OvMediaLibWidget *panel, const QString &folder, const QString &startFile)
{
    // A scene's other party may say when to begin.
    QElapsedTimer waiting;
    waiting.start();
    while (!startFile.isEmpty() && !QFileInfo::exists(startFile) && waiting.elapsed() < 120000)
        settle(100);
    focusPanel(panel);
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library)
        return QStringLiteral("no library");
    QTimer shown;
    typeIntoChooser(shown, QDir(folder).absolutePath());
    QTimer::singleShot(0, panel, [panel] { panel->menuExec(importFolderMenu); });
    const QString under = QDir(folder).absolutePath() + QLatin1Char('/');
    const auto imported = [library, under] {
        int found = 0;
        for (OvMediaItemBase *item : library->mediaItemsOfType(-1))
            found += item->path().startsWith(under) ? 1 : 0;
        return found;
    };
    QElapsedTimer waited;
    waited.start();
    int count = -1;
    QElapsedTimer held;
    held.start();
    while (waited.elapsed() < 120000) {
        settle(200);
        const int now = imported();
        if (now != count) {
            count = now;
            held.restart();
        } else if (count > 0 && held.elapsed() > 2000) {
            break;
        }
    }
    if (!shown.property("typed").toBool())
        return QStringLiteral("no chooser with the keys");
    return QStringLiteral("imported=%1").arg(count);
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("generate"))
        return generate(argument);
    OvMediaLibWidget *panel = workPagePanel();
    if (!panel)
        return QStringLiteral("no panel");
    OvMediaLibWidgetUi *ui = panel->form();
    if (const QString answer = OvTableHostScene::run(panel, command, argument, known); *known)
        return answer;
    if (const QString answer = OvDrawnMediaEditorsHostScene::run(panel, command, argument, known); *known)
        return answer;
    if (const QString answer = OvMediaCreationHostScene::run(panel, command, argument, known); *known)
        return answer;
    if (const QString answer = OvTextMediaHostScene::run(panel, command, argument, known); *known)
        return answer;
    if (const QString answer = OvHostSceneSteps::runLibraryScenes(panel, command, argument, known); *known)
        return answer;
    *known = true;
    if (command == QLatin1String("addbykeys"))
        return addByKeys(panel, argument.split(QLatin1Char('|')));
    if (command == QLatin1String("addfolderbykeys"))
        return addFolderByKeys(panel, argument.section(QLatin1Char('|'), 0, 0), argument.section(QLatin1Char('|'), 1));
    if (command == QLatin1String("second")) {
        secondPanel = new OvMediaLibWidget;
        secondPanel->setAttribute(Qt::WA_DeleteOnClose);
        secondPanel->setCatalogMode(OvMediaLibWidget::GroupListMode);
        secondPanel->setListThumbCanChanged(true);
        secondPanel->setThumbViewSliderVisible(true);
        secondPanel->resize(800, 500);
        secondPanel->show();
        settle(800);
        return QStringLiteral("pages=%1").arg(secondPanel->tabContainers().size());
    }
    if (command == QLatin1String("assistant")) {
        // The transcoding assistant's button, pressed as the operator would.
        const bool enabled = ui->btn_Assitant->isEnabled();
        ui->btn_Assitant->click();
        settle(300);
        return QStringLiteral("enabled=%1 tip=%2").arg(enabled).arg(ui->btn_Assitant->toolTip());
    }
    if (command == QLatin1String("filter")) {
        if (auto *button = qobject_cast<QAbstractButton *>(ui->filterWidget->buttonById(int(argument.toUInt()))))
            button->click();
        settle(300);
    } else if (command == QLatin1String("slider")) {
        ui->layoutSizeSlider->setValue(argument.toInt());
        settle(300);
    } else if (command == QLatin1String("view")) {
        (argument == QLatin1String("list") ? ui->btnList : ui->btnThumb)->click();
        settle(300);
    } else if (command == QLatin1String("choose")) {
        ui->groupNavi->selectTabByName(argument);
        settle(300);
    } else if (command == QLatin1String("shot")) {
        return save(panel, argument);
    } else if (command == QLatin1String("secondshot")) {
        return save(secondPanel, argument);
    } else if (command != QLatin1String("state")) {
        *known = false;
        return QString();
    }
    return state(panel);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvMediaLibHostCommand(const char *command, const char *argument,
                                                                            char *answer, int answerSize)
{
    bool known = false;
    const QString text = run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
