#include "ui/programeditor/OvContainerListViewWidget.h"

#include "ui/programeditor/OvContainerList.h"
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
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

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
    m_list->setAutoScroll(false);
    m_layout->addWidget(m_list);
    connect(m_list, &QListWidget::currentItemChanged, this, &OvContainerListViewWidget::onCurrentItemChanged);
    // At once, before the scrolled list paints: folders coming into view
    // make their entries then.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &OvContainerListViewWidget::makeShownRows);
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
    OvMsgEngine::instance()->subscribe(this, projectOpenedMessage);
    OvMsgEngine::instance()->subscribe(this, OvProgreamListDispItem::mediaStateMessage);
}

OvContainerListViewWidget::~OvContainerListViewWidget()
{
    QMutexLocker locker(&m_folderLock);
    m_folders.clear();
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
    for (int i = 0; i < m_list->count(); ++i)
        if (OvProgramListItemWidget *widget = folderWidgetAt(m_list->item(i)))
            widgets.append(widget);
    return widgets;
}

OvProgramListItemWidget *OvContainerListViewWidget::folderWidgetAt(const QListWidgetItem *entry) const
{
    return entry ? m_folderOfEntry.value(entry) : nullptr;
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
    auto *entry = new QListWidgetItem;
    const int index = folder->indexInParent();
    m_list->insertItem(index < 0 ? m_list->count() : qMin(index, m_list->count()), entry);
    auto *widget = new OvProgramListItemWidget(m_list, entry, this);
    // Shown over its entry once the entry comes into view (makeShownRows).
    widget->hide();
    m_folderOfEntry.insert(entry, widget);
    widget->setGroup(folder);
    {
        QMutexLocker locker(&m_folderLock);
        m_folders.append(widget);
    }
    const int folderWidth = qMax(width(), int(narrowestFolder));
    entry->setSizeHint(QSize(width(), OvProgramListItemWidget::headHeight));
    entry->setHidden(!folder->isVisible());
    widget->setFixedWidth(folderWidth);
    for (OvMediaNode *child : folder->children())
        if (child->kind() == OvMediaNode::MediaItemNode)
            widget->addRow(child);
    // The folders from the new one on have new numbers, and so their rows.
    refreshNames(index);
    makeShownRowsSoon();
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
        QListWidgetItem *entry = widget->outerEntry();
        m_folderOfEntry.remove(entry);
        // The list releases a widget it shows with its entry (later); one
        // it never showed goes the same way.
        if (!m_list->itemWidget(entry))
            widget->deleteLater();
        delete entry;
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
    makeShownRowsSoon();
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

void OvContainerListViewWidget::onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    if (OvProgramListItemWidget *widget = folderWidgetAt(current)) {
        m_currentFolder = widget->folder();
        widget->setFolderSelected(true);
        if (OvMediaLibraryManager *library = OvMediaLibraryManager::library())
            library->setActiveGroup(widget->folder());
    }
    if (!previous)
        return;
    previous->setSelected(false);
    if (OvProgramListItemWidget *widget = folderWidgetAt(previous)) {
        widget->setFolderSelected(false);
        // With Ctrl held a click adds rows of another folder to the selection.
        if (!(QApplication::keyboardModifiers() & Qt::ControlModifier))
            widget->deselectRowsExcept(nullptr);
    }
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
        emit m_list->currentItemChanged(first, nullptr);
    }
}

void OvContainerListViewWidget::makeShownRowsSoon()
{
    if (m_rowsDue)
        return;
    m_rowsDue = true;
    QTimer::singleShot(0, this, &OvContainerListViewWidget::makeShownRows);
}

void OvContainerListViewWidget::makeShownRows()
{
    m_rowsDue = false;
    if (!isVisible())
        return;
    const QRect view = m_list->viewport()->rect();
    // A few rows above and below, made before a scroll shows them.
    const int margin = 4 * OvProgreamListDispItem::rowHeight;
    const int top = view.top() - margin;
    const int bottom = view.bottom() + margin;
    QList<QWidget *> inView;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *entry = m_list->item(i);
        const QRect place = m_list->visualItemRect(entry);
        if (entry->isHidden() || place.bottom() < top || place.top() > bottom)
            continue;
        OvProgramListItemWidget *folder = folderWidgetAt(entry);
        if (!folder)
            continue;
        if (!m_list->itemWidget(entry))
            m_list->setItemWidget(entry, folder);
        folder->makeRowsBetween(top - place.top(), bottom - place.top());
        // The folders in view go last among the list's children, where the
        // search for the widget under the pointer starts: each move then
        // meets them first instead of passing every folder of the library.
        if (place.intersects(view))
            inView.append(folder);
    }
    const QObjectList &children = m_list->viewport()->children();
    for (int i = 0; i < inView.size(); ++i) {
        if (children.value(children.size() - inView.size() + i) == inView.at(i))
            continue;
        for (QWidget *folder : inView)
            folder->raise();
        return;
    }
}

void OvContainerListViewWidget::showEvent(QShowEvent *event)
{
    OvContainerWidgetBase::showEvent(event);
    makeShownRows();
}

void OvContainerListViewWidget::resizeEvent(QResizeEvent *event)
{
    OvContainerWidgetBase::resizeEvent(event);
    m_list->resize(size());
    m_overlay->setFixedSize(size());
    const int folderWidth = qMax(width(), int(narrowestFolder));
    QMutexLocker locker(&m_folderLock);
    for (OvProgramListItemWidget *widget : m_folders)
        widget->setFixedWidth(folderWidth);
    makeShownRowsSoon();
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
