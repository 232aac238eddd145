#include "ui/programeditor/OvPlanDialogsHostCommand.h"

#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/plan/OvPlayListSettingDlg.h"
#include "ui/programeditor/OvAddPrePlanDlg.h"

#include "commands/OvUserCallerImpl.h"
#include "interfaces/IOrvanePlaylist.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaManager.h"
#include "media/OvPlayListMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "project/OvProjectManager.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"
#include "shell/OvHostModalDialog.h"
#include "shell/OvMainWindowAccess.h"
#include "stage/OvPointRectGeometry.h"

#include "dialogs/OvFrameDialog.h"
#include "menus/OvMenuCommandTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMainWindow>
#include <QTime>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>

namespace PlanDialogsHostSteps {

constexpr int addPlayListMenu = 1395;
constexpr int savePrePlanMenu = 1399;

// A click on the row of the tree (scrolled into view first).
bool clickRow(QTreeWidget *tree, QTreeWidgetItem *row)
{
    if (!row)
        return false;
    tree->scrollToItem(row);
    turnHostEventsFor(100);
    const QRect area = tree->visualItemRect(row);
    return hostClickAt(tree->viewport()->mapToGlobal(QPoint(area.left() + 60, area.center().y())));
}

// Picks the entry of the combo with its pop-up and the keys.
bool pickEntry(QComboBox *box, int index)
{
    if (!hostClickOn(box) || !hostPressKeys(QStringLiteral("Home")))
        return false;
    for (int i = 0; i < index; ++i)
        hostPressKeys(QStringLiteral("Down"));
    hostPressKeys(QStringLiteral("Return"));
    return box->currentIndex() == index;
}

// Steps each section of an "HH:mm:ss" time edit with the arrow keys, the
// pointer on the section, until the edit shows the seconds asked for.
bool typeDuration(QTimeEdit *edit, int seconds)
{
    const QTime wanted = QTime(0, 0).addSecs(seconds);
    auto *line = edit->findChild<QLineEdit *>();
    if (!line)
        return false;
    const QFontMetrics metrics(line->font());
    const auto sectionPoint = [&](int characters) {
        const int x = metrics.horizontalAdvance(line->text().left(characters)) + metrics.horizontalAdvance(QLatin1Char('0')) / 2;
        return line->mapToGlobal(QPoint(line->textMargins().left() + 2 + x, line->height() / 2));
    };
    const struct
    {
        int characters;
        int (QTime::*part)() const;
    } sections[] = {{0, &QTime::hour}, {3, &QTime::minute}, {6, &QTime::second}};
    for (const auto &section : sections) {
        if (!hostClickAt(sectionPoint(section.characters)))
            return false;
        for (int step = 0; step < 60 && (edit->time().*section.part)() != (wanted.*section.part)(); ++step)
            hostPressKeys((edit->time().*section.part)() > (wanted.*section.part)() ? QStringLiteral("Down")
                                                                                    : QStringLiteral("Up"));
    }
    turnHostEventsFor(200);
    return edit->time() == wanted;
}

bool typeInto(QLineEdit *line, const QString &text)
{
    return hostClickOn(line) && hostPressKeys(QStringLiteral("ctrl+a"))
           && runPointerTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text})
           && (turnHostEventsFor(200), line->text() == text);
}

QTreeWidgetItem *mediaRowNamed(QTreeWidget *tree, const QString &name)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == name)
            return *it;
    return nullptr;
}

QString effectsOf(OvPlayListSettingDlg *body)
{
    QStringList effects;
    for (int row = 0; row < body->playTree()->topLevelItemCount(); ++row) {
        const OvPlayListSettingDlg::RowValues values = body->rowValues(row);
        effects << QStringLiteral("%1/%2").arg(values.enterEffect).arg(values.leaveEffect);
    }
    return effects.join(QLatin1Char(','));
}

QString composePlayList(OvPlayListSettingDlg *body, const QString &argument)
{
    QWidget *modal = body->window();
    const QStringList names = argument.section(QLatin1Char('|'), 0, 0).split(QLatin1Char(','));
    const QStringList effects = argument.section(QLatin1Char('|'), 1).split(QLatin1Char(','));
    QStringList missed;
    auto *toRight = body->findChild<QAbstractButton *>(QStringLiteral("btnMoveToRight"));
    for (const QString &name : names)
        if (!clickRow(body->mediaTree(), mediaRowNamed(body->mediaTree(), name)) || !hostClickOn(toRight))
            missed << name;
    for (int row = 0; row < body->playTree()->topLevelItemCount() && row < effects.size(); ++row) {
        if (!clickRow(body->playTree(), body->playTree()->topLevelItem(row))) {
            missed << QStringLiteral("row %1").arg(row);
            continue;
        }
        const OvPlayListSettingDlg::PageControls &page = body->page(body->rowValues(row).picture ? 1 : 0);
        const QString wanted = effects.at(row);
        if (!pickEntry(page.enter, wanted.section(QLatin1Char('/'), 0, 0).toInt())
            || !pickEntry(page.leave, wanted.section(QLatin1Char('/'), 1, 1).toInt()))
            missed << QStringLiteral("effects %1").arg(row);
        const QString seconds = wanted.section(QLatin1Char('/'), 2, 2);
        if (!seconds.isEmpty() && !typeDuration(page.duration, seconds.toInt()))
            missed << QStringLiteral("duration %1 shows %2").arg(row).arg(page.duration->time().toString());
    }
    const QString told = QStringLiteral("rows=%1 effects=%2").arg(body->playTree()->topLevelItemCount()).arg(effectsOf(body));
    if (!missed.isEmpty()) {
        hostClickOn(hostFrameButton(modal, OvFrameDialog::Cancel));
        return QStringLiteral("not reached: ") + missed.join(QLatin1Char(',')) + QLatin1Char(' ') + told;
    }
    hostClickOn(hostFrameButton(modal, OvFrameDialog::Ok));
    return told;
}

OvMediaGroup *playListGroup()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    return library ? library->groupOfType(OvMediaLibraryManager::playListsGroupType) : nullptr;
}

OvPlayListMediaItem *playListNamed(const QString &name)
{
    OvMediaGroup *group = playListGroup();
    for (OvMediaNode *child : group ? group->children() : QList<OvMediaNode *>())
        if (auto *list = dynamic_cast<OvPlayListMediaItem *>(child); list && list->name() == name)
            return list;
    return nullptr;
}

QString playLists()
{
    QStringList lists;
    OvMediaGroup *group = playListGroup();
    for (OvMediaNode *child : group ? group->children() : QList<OvMediaNode *>()) {
        auto *list = dynamic_cast<OvPlayListMediaItem *>(child);
        if (!list)
            continue;
        QStringList entries;
        for (const OvPlayListMediaItem::Entry &entry : list->entries()) {
            auto *media = OvSafeObject::castGet<OvMediaItemBase>(entry.resourceid);
            entries << QStringLiteral("%1@%2/%3").arg(media ? media->name() : entry.resourceid)
                           .arg(entry.enterEffect)
                           .arg(entry.leaveEffect);
        }
        lists << list->name() + QLatin1Char(':') + entries.join(QLatin1Char(';'));
    }
    return lists.join(QLatin1Char('|'));
}

OvMediaDisplayWidget *tileOf(OvMediaItemBase *item)
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *tile = qobject_cast<OvMediaDisplayWidget *>(widget); tile && tile->mediaItem() == item)
            return tile;
    return nullptr;
}

QString reopen(const QString &name)
{
    OvPlayListMediaItem *list = playListNamed(name);
    OvMediaDisplayWidget *tile = list ? tileOf(list) : nullptr;
    if (!tile)
        return QStringLiteral("no tile of %1").arg(name);
    return driveHostDialog<OvPlayListSettingDlg>([tile] { tile->showProperties(); }, [](OvPlayListSettingDlg *body) {
        QStringList rows;
        for (int row = 0; row < body->playTree()->topLevelItemCount(); ++row) {
            const OvPlayListSettingDlg::RowValues values = body->rowValues(row);
            rows << QStringLiteral("%1@%2/%3")
                        .arg(body->playTree()->topLevelItem(row)->text(1))
                        .arg(values.enterEffect)
                        .arg(values.leaveEffect);
        }
        hostClickOn(hostFrameButton(body->window(), OvFrameDialog::Cancel));
        return rows.join(QLatin1Char(';'));
    });
}

IOrvanePlaylist *coreListOf(OvMediaItemBase *item)
{
    OvMediaManager *manager = OvMediaManager::instance();
    for (IOrvaneRenderObject *core : manager->registeredCores())
        if (manager->creatorOfCore(core) == item)
            if (auto *list = dynamic_cast<IOrvanePlaylist *>(core))
                return list;
    return nullptr;
}

QString play(const QString &name)
{
    OvPlayListMediaItem *list = playListNamed(name);
    OvProgramItem *program = OvProgramManager::instance()->currentCanvasProgram();
    OvProgramLayerItem *layer = program ? program->getCurrentLayer() : nullptr;
    auto *facade = dynamic_cast<OvUserCallerImpl *>(OvUserOperations::shared());
    if (!list || !layer || !facade)
        return QStringLiteral("cannot place: list %1 layer %2").arg(list != nullptr).arg(layer != nullptr);
    facade->addMediaToProgram(list->safeId(), layer->guid(), OvPointRectGeometry::rectAt(0, 0, 1920, 1080), 0, false);
    IOrvanePlaylist *core = nullptr;
    waitForHostState([&] { return (core = coreListOf(list)) != nullptr; }, 30000);
    if (!core)
        return QStringLiteral("no core list");
    // The core's list takes its files at the render thread's next frame,
    // all at once.
    int32_t files = 0;
    waitForHostState([&] { return core->GetFileCount(&files) == S_OK && files != 0; }, 30000);
    int32_t reached = -1;
    waitForHostState(
        [&] {
            int32_t index = -1;
            if (SUCCEEDED(core->GetCurrentIndex(&index)))
                reached = qMax(reached, index);
            return reached >= files - 1;
        },
        60000, 100);
    return QStringLiteral("files=%1 reached=%2").arg(files).arg(reached);
}

QString savePrePlan(const QString &name)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *prePlans = library ? library->groupOfType(OvMediaLibraryManager::prePlansGroupType) : nullptr;
    OvMediaGroup *target = prePlans ? prePlans->findGroup([](OvMediaGroup *group) { return !group->isReservedGroup(); }, true)
                                    : nullptr;
    if (!target)
        target = prePlans;
    if (!target)
        return QStringLiteral("no pre-plan group");
    library->setActiveGroup(target);
    QString title;
    QStringList suggestions;
    const QString typed = driveHostDialog<OvAddPrePlanDlg>(
        [] { runMenuCommand(savePrePlanMenu); },
        [&](OvAddPrePlanDlg *body) {
            auto *frame = body->window()->findChild<OvFrameDialog *>();
            title = frame ? frame->windowTitle() : QString();
            suggestions = body->suggestions();
            const bool entered = typeInto(body->nameBox()->lineEdit(), name);
            hostClickOn(hostFrameButton(body->window(), entered ? OvFrameDialog::Ok : OvFrameDialog::Cancel));
            return entered ? QStringLiteral("typed") : QStringLiteral("not typed");
        });
    int made = 0;
    waitForHostState(
        [&] {
            made = int(target->collectMediaItems([&](OvMediaItemBase *item) { return item->name() == name; }, true).size());
            return made > 0;
        },
        10000);
    return QStringLiteral("title=%1 suggestions=%2 %3 made=%4").arg(title, suggestions.join(QLatin1Char(',')), typed).arg(made);
}

QString newProject(const QString &argument)
{
    const QString folder = argument.section(QLatin1Char('|'), 0, 0);
    const QString name = argument.section(QLatin1Char('|'), 1);
    const QString typed = driveHostDialog<OvDialogContentBase>(
        [] { hostPressKeys(QStringLiteral("ctrl+n")); },
        [&](OvDialogContentBase *body) {
            if (body->objectName() != QLatin1String("OvProjectNameDialog"))
                return QStringLiteral("other dialog %1").arg(body->objectName());
            auto *nameLine = body->findChild<QLineEdit *>(QStringLiteral("lineEdit_ProjectName"));
            auto *folderLine = body->findChild<QLineEdit *>(QStringLiteral("lineEdit_ProjectPath"));
            const bool entered = nameLine && folderLine && typeInto(nameLine, name) && typeInto(folderLine, folder);
            hostClickOn(hostFrameButton(body->window(), entered ? OvFrameDialog::Ok : OvFrameDialog::Cancel));
            return entered ? QStringLiteral("typed") : QStringLiteral("not typed");
        });
    // The new project is open at its file, which its first save writes.
    const QString file = QDir(folder).filePath(name + QStringLiteral(".y4"));
    OvProjectManager *projects = OvProjectManager::instance();
    const bool open = waitForHostState(
        [&] { return projects->isProjectOpen() && QFileInfo(projects->projectPath()) == QFileInfo(file); }, 60000, 100);
    const bool saved = open && projects->saveProject();
    return QStringLiteral("%1 open=%2 file=%3").arg(typed).arg(open ? 1 : 0).arg(saved && QFileInfo::exists(file) ? 1 : 0);
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("playlist"))
        return driveHostDialog<OvPlayListSettingDlg>([] { runMenuCommand(addPlayListMenu); },
                                                     [argument](OvPlayListSettingDlg *body) {
                                                         return composePlayList(body, argument);
                                                     });
    if (command == QLatin1String("playlists"))
        return playLists();
    if (command == QLatin1String("reopen"))
        return reopen(argument);
    if (command == QLatin1String("play"))
        return play(argument);
    if (command == QLatin1String("saveplan"))
        return savePrePlan(argument);
    if (command == QLatin1String("newproject"))
        return newProject(argument);
    if (command == QLatin1String("save"))
        return OvProjectManager::instance()->saveProject() ? QStringLiteral("true") : QStringLiteral("false");
    if (command == QLatin1String("quit")) {
        if (QMainWindow *window = OvMainWindowAccess::current())
            QTimer::singleShot(0, window, [window] { window->close(); });
        return QStringLiteral("closing");
    }
    *known = false;
    return QString();
}

} // namespace PlanDialogsHostSteps

extern "C" __attribute__((visibility("default"))) int OvPlanDialogsHostCommand(const char *command,
                                                                               const char *argument, char *answer,
                                                                               int answerSize)
{
    bool known = false;
    const QString text =
        PlanDialogsHostSteps::run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
