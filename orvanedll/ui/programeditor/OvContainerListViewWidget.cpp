#include "ui/programeditor/OvContainerListViewWidget.h"

#include "ui/programeditor/OvContainerList.h"
#include "ui/programeditor/OvProgramLibRowDelegate.h"
#include "ui/programeditor/OvProgramListItemWidget.h"
#include "ui/programeditor/OvProgreamListDispItem.h"

#include "commands/OvUserCallerImpl.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramItem.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/OvShortCutHandler.h"
#include "shell/OvShortCutManager.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

// Releases the folder lock around a call that may take it again.
class Unlocked
{
public:
    explicit Unlocked(QMutex &mutex) : m_mutex(mutex) { m_mutex.unlock(); }
    ~Unlocked() { m_mutex.lock(); }

private:
    QMutex &m_mutex;
};

struct PageShortcut
{
    const char *name;
    int key;
    int command;
};

// Key, and the command of the selected widget it runs (0: the Enter key's
// own action).
const PageShortcut pageShortcuts[] = {
    {"F2", Qt::Key_F2, OvProgramLibItemWidget::RenameCommand},
    {"Delete", Qt::Key_Delete, OvProgramLibItemWidget::DeleteCommand},
    {"Ctrl+C", Qt::CTRL | Qt::Key_C, OvProgramLibItemWidget::CopyCommand},
    {"Ctrl+V", Qt::CTRL | Qt::Key_V, OvProgramLibItemWidget::PasteCommand},
    {"Ctrl+X", Qt::CTRL | Qt::Key_X, OvProgramLibItemWidget::CutCommand},
    {"Enter", Qt::Key_Return, 0},
};

const QColor listGround(QStringLiteral("#0B0B0B"));
const QColor barGround(QStringLiteral("#282829"));

} // namespace

OvContainerListViewWidget::OvContainerListViewWidget(QWidget *parent) : OvContainerWidgetBase(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvContainerListViewWidget"));
    resize(400, 300);
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    setWindowTitle(tr("OvContainerListViewWidget"));
    m_list = new OvContainerList(this);
    m_list->setObjectName(QStringLiteral("folderList"));
    // Looks set directly, not through a style sheet: a sheet over the page
    // makes each of its widgets restyle and answer every style question
    // (as each pointer move asks) through it. The folders and rows paint
    // their own grounds.
    m_list->setFrameShape(QFrame::NoFrame);
    QPalette ground = m_list->palette();
    ground.setColor(QPalette::Base, listGround);
    m_list->setPalette(ground);
    QPalette bar = m_list->verticalScrollBar()->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        bar.setColor(role, barGround);
    m_list->verticalScrollBar()->setPalette(bar);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setAutoScroll(false);
    // Pointer moves light the entry under the pointer; the painter answers
    // them, without the view's own hover bookkeeping, from the moves the
    // viewport tracks: no hover event follows each move.
    m_list->viewport()->setMouseTracking(true);
    // The page scrolls with the wheel and the bar: its viewport gives up
    // the pan gesture every scroll area takes, which would run the gesture
    // recognizers once more for each pointer event.
    m_list->viewport()->ungrabGesture(Qt::PanGesture);
    m_painter = new OvProgramLibRowDelegate(this, m_list);
    m_list->setItemDelegate(m_painter);
    // Only the list's viewport is watched, never the application.
    m_list->viewport()->installEventFilter(this);
    m_layout->addWidget(m_list);
    connect(m_list, &QListWidget::currentItemChanged, this, &OvContainerListViewWidget::onCurrentItemChanged);
    connect(m_list, &QListWidget::itemClicked, this, &OvContainerListViewWidget::onEntryClicked);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OvContainerListViewWidget::keepSelectionOfOneKind);
    m_formStore = new QWidget(this);
    m_formStore->setObjectName(QStringLiteral("formStore"));
    m_formStore->hide();
    setMouseTracking(true);
    setAcceptDrops(true);
    for (QLabel *&mark : m_marks) {
        mark = new QLabel(this);
        mark->setStyleSheet(QStringLiteral("border:0px;background:rgba(255, 255, 255, 180);"));
        mark->hide();
    }
    m_overlay = new QWidget(this);
    m_overlay->setObjectName(QStringLiteral("dragOverlay"));
    m_overlay->setStyleSheet(QStringLiteral("background-color: transparent;"));
    m_overlay->resize(m_list->size());
    m_overlay->hide();
    registerShortcuts();
    keepListFirstUnderPointer();
    OvMsgEngine::instance()->subscribe(this, projectOpenedMessage);
    OvMsgEngine::instance()->subscribe(this, OvProgreamListDispItem::mediaStateMessage);
}

OvContainerListViewWidget::~OvContainerListViewWidget()
{
    QList<OvProgramListItemWidget *> folders;
    {
        QMutexLocker locker(&m_folderLock);
        folders = std::exchange(m_folders, {});
    }
    // Before the list: the folders take their entries off it.
    qDeleteAll(folders);
}

bool OvContainerListViewWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && m_painter->viewportEvent(event))
        return true;
    return OvContainerWidgetBase::eventFilter(watched, event);
}

void OvContainerListViewWidget::registerShortcuts()
{
    m_shortcuts = OvShortCutManager::instance()->handlerFor(this);
    if (!m_shortcuts)
        return;
    for (const PageShortcut &entry : pageShortcuts) {
        const QString name = QString::fromLatin1(entry.name);
        m_shortcuts->addShortcut(name, QKeySequence(entry.key), [this, name] { runShortcut(name); });
    }
}

void OvContainerListViewWidget::runShortcut(const QString &name)
{
    for (const PageShortcut &entry : pageShortcuts) {
        if (name != QLatin1String(entry.name))
            continue;
        if (!entry.command)
            return openSelectedPrePlan();
        const QList<OvProgramLibItemWidget *> selected = selectedItemWidgets();
        if (selected.isEmpty() || (entry.command == OvProgramLibItemWidget::RenameCommand && selected.size() != 1))
            return;
        return selected.first()->menuFunc(entry.command);
    }
}

void OvContainerListViewWidget::openSelectedPrePlan()
{
    const QList<OvProgramLibItemWidget *> selected = selectedItemWidgets();
    if (selected.size() != 1 || selected.first()->isFolderWidget())
        return;
    OvPrePlanMediaItem *prePlan = selected.first()->prePlan();
    OvStageItem *stage = OvProgreamListDispItem::workModeStage();
    if (prePlan && stage)
        OvUserOperations::shared()->openPreplan(prePlan->safeId(), stage->safeId(), 1, 0);
}

QList<OvProgramListItemWidget *> OvContainerListViewWidget::folderWidgets() const
{
    QList<OvProgramListItemWidget *> widgets;
    {
        QMutexLocker locker(&m_folderLock);
        widgets = m_folders;
    }
    // In the list's order, the order of their heads.
    std::sort(widgets.begin(), widgets.end(), [this](OvProgramListItemWidget *a, OvProgramListItemWidget *b) {
        return m_list->row(a->outerEntry()) < m_list->row(b->outerEntry());
    });
    return widgets;
}

void OvContainerListViewWidget::keepListFirstUnderPointer()
{
    // The search for the widget under the pointer starts at the last
    // child: with the list there, each move meets it first, not the hidden
    // marks, overlay and shortcuts. The marks and overlay come above it
    // again while a drag shows them.
    m_list->raise();
}

void OvContainerListViewWidget::entriesShownChanged()
{
    m_painter->forgetPlaces();
}

int OvContainerListViewWidget::headRowFor(int folderIndex) const
{
    const QList<OvProgramListItemWidget *> shown = folderWidgets();
    if (folderIndex < 0 || folderIndex >= shown.size())
        return m_list->count();
    return m_list->row(shown.at(folderIndex)->outerEntry());
}

OvProgramListItemWidget *OvContainerListViewWidget::folderWidgetOf(const OvMediaGroup *folder) const
{
    QMutexLocker locker(&m_folderLock);
    for (OvProgramListItemWidget *widget : m_folders)
        if (widget->folder() == folder)
            return widget;
    return nullptr;
}

QList<OvProgramLibItemWidget *> OvContainerListViewWidget::selectedItemWidgets() const
{
    QList<OvProgramLibItemWidget *> selected;
    const QList<OvProgramListItemWidget *> folders = folderWidgets();
    for (OvProgramListItemWidget *folder : folders)
        if (folder->isFolderSelected())
            selected.append(folder);
    for (OvProgramListItemWidget *folder : folders)
        selected.append(folder->selectedItemWidgets());
    return selected;
}

void OvContainerListViewWidget::addFolder(OvMediaGroup *folder)
{
    // The media manager announces a new group twice (1610, then 1606): the
    // second announcement finds the folder shown.
    if (!folder || folderWidgetOf(folder))
        return;
    if (OvMediaNode *library = folder->parent())
        connect(library, &OvMediaNode::childrenChanged, this, &OvContainerListViewWidget::syncFolders,
                Qt::UniqueConnection);
    const int index = folder->indexInParent();
    auto *widget = new OvProgramListItemWidget(m_list, this, m_formStore);
    QListWidgetItem *head = widget->outerEntry();
    m_list->insertItem(headRowFor(index), head);
    noteEntry(head, widget);
    {
        QMutexLocker locker(&m_folderLock);
        m_folders.append(widget);
    }
    widget->setGroup(folder);
    if (!folder->isVisible()) {
        head->setHidden(true);
        entriesShownChanged();
    }
    for (OvMediaNode *child : folder->children())
        if (child->kind() == OvMediaNode::MediaItemNode)
            widget->addRow(child);
    // The folders from the new one on have new numbers, and so their rows.
    refreshNames(index);
}

void OvContainerListViewWidget::syncFolders()
{
    // A batched move reports the library's change once: folders that now
    // stand elsewhere are shown again in their places.
    QList<OvMediaGroup *> moved;
    const QList<OvProgramListItemWidget *> shown = folderWidgets();
    for (int i = 0; i < shown.size(); ++i)
        if (OvMediaGroup *group = shown.at(i)->folder(); group && group->indexInParent() != i)
            moved.append(group);
    for (OvMediaGroup *group : moved)
        removeFolder(group);
    for (OvMediaGroup *group : moved)
        addFolder(group);
}

void OvContainerListViewWidget::refreshNames(int fromFolder)
{
    QMutexLocker locker(&m_folderLock);
    // The folders before fromFolder keep their numbers.
    for (OvProgramListItemWidget *widget : m_folders) {
        if (!widget->folder() || widget->folder()->indexInParent() < fromFolder)
            continue;
        widget->refreshTitle();
        widget->refreshRowNames();
    }
}

void OvContainerListViewWidget::removeFolder(OvMediaGroup *folder)
{
    QMutexLocker locker(&m_folderLock);
    if (!folder)
        return;
    for (OvMediaNode *child : folder->children()) {
        if (child->kind() != OvMediaNode::MediaItemNode)
            continue;
        Unlocked unlocked(m_folderLock);
        removeMediaNode(child, false);
    }
    for (OvProgramListItemWidget *widget : m_folders) {
        if (widget->folder() != folder)
            continue;
        m_folders.removeOne(widget);
        if (m_currentFolder == folder)
            m_currentFolder = nullptr;
        // Off the list at once; the folder itself may be on the stack (its
        // menu deleted it).
        widget->releaseEntries();
        widget->deleteLater();
        return;
    }
}

void OvContainerListViewWidget::addMediaNode(OvMediaNode *item)
{
    if (!item)
        return;
    OvProgramListItemWidget *target = folderWidgetOf(dynamic_cast<OvMediaGroup *>(item->parent()));
    if (!target)
        return;
    target->addRow(item);
    // Only the rows of that folder have new numbers.
    target->refreshRowNames();
}

void OvContainerListViewWidget::removeMediaNode(OvMediaNode *item, bool lock)
{
    if (!item)
        return;
    const OvMediaNode *parent = item->parent();
    OvProgramListItemWidget *target = nullptr;
    if (lock) {
        target = folderWidgetOf(dynamic_cast<const OvMediaGroup *>(parent));
    } else {
        for (OvProgramListItemWidget *widget : m_folders)
            if (widget->folder() == parent)
                target = widget;
    }
    if (target)
        target->removeRow(item);
    else
        for (OvProgramListItemWidget *widget : folderWidgets())
            widget->removeRow(item);
}

void OvContainerListViewWidget::onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    // A head or a row made current makes its folder the current one.
    OvProgramListItemWidget *widget = folderOfEntry(current);
    if (!widget)
        return;
    m_currentFolder = widget->folder();
    if (OvMediaLibraryManager *library = OvMediaLibraryManager::library())
        library->setActiveGroup(widget->folder());
}

void OvContainerListViewWidget::keepSelectionOfOneKind(const QItemSelection &selected)
{
    if (m_sortingSelection)
        return;
    bool headChosen = false, rowChosen = false;
    for (const QModelIndex &index : selected.indexes()) {
        QListWidgetItem *entry = m_list->entryOf(index);
        OvProgramListItemWidget *folder = folderOfEntry(entry);
        if (!folder)
            continue;
        (entry == folder->outerEntry() ? headChosen : rowChosen) = true;
    }
    if (!headChosen && !rowChosen)
        return;
    // A range over heads and rows chooses the rows.
    headChosen = headChosen && !rowChosen;
    // A head chosen drops the rows (as a press on a head did), rows chosen
    // drop the heads: a command then never acts on a folder and rows at
    // once.
    m_sortingSelection = true;
    for (QListWidgetItem *entry : m_list->selectedItems()) {
        OvProgramListItemWidget *folder = folderOfEntry(entry);
        const bool isHead = folder && entry == folder->outerEntry();
        if (isHead ? !headChosen : !rowChosen)
            entry->setSelected(false);
    }
    m_sortingSelection = false;
}

void OvContainerListViewWidget::onEntryClicked(QListWidgetItem *entry)
{
    OvProgramListItemWidget *widget = folderOfEntry(entry);
    if (widget && entry != widget->outerEntry())
        widget->onRowClicked(entry);
}

void OvContainerListViewWidget::customEvent(QEvent *event)
{
    if (int(event->type()) == OvProgreamListDispItem::mediaStateMessage) {
        event->accept();
        const auto *message = dynamic_cast<OvDataEvent *>(event);
        for (OvProgramListItemWidget *folder : folderWidgets())
            for (OvProgreamListDispItem *row : folder->madeRows())
                row->onMediaStateMessage(message ? message->data() : nullptr);
        return;
    }
    if (int(event->type()) != projectOpenedMessage)
        return OvContainerWidgetBase::customEvent(event);
    event->accept();
    if (QListWidgetItem *first = m_list->item(0)) {
        m_list->setCurrentItem(first);
        onCurrentItemChanged(first, nullptr);
    }
}

void OvContainerListViewWidget::resizeEvent(QResizeEvent *event)
{
    OvContainerWidgetBase::resizeEvent(event);
    m_list->resize(size());
    m_overlay->setFixedSize(size());
}

void OvContainerListViewWidget::announceInUsePrePlans()
{
    OvStageManager *stages = OvStageManager::instance();
    for (const QString &id : {OvStageItem::realOutputGuid, OvStageItem::preeditGuid}) {
        OvStageItem *stage = stages->stage(id);
        if (!stage)
            continue;
        for (OvProgramItem *program : stage->programsInStage()) {
            for (OvPrePlanMediaItem *prePlan = OvPrePlanMediaItem::ofProgram(program); prePlan;
                 prePlan = prePlan->cloneSource(false))
                emit prePlan->invokeTypeChanged();
        }
    }
}
