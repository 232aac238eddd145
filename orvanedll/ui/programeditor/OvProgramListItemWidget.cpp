#include "ui/programeditor/OvProgramListItemWidget.h"

#include "ui/programeditor/OvContainerList.h"
#include "ui/programeditor/OvContainerListViewWidget.h"
#include "ui/programeditor/OvProgreamListDispItem.h"
#include "ui/mainwindow/OvLineEdit.h"

#include "commands/MediaRenameGroup.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObject.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"
#include "picturecache/OvPictureCache.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

constexpr int chosenPrePlanMessage = 1708;
// What a row entry keeps of its item: the item, to find its entry (never
// followed), and its id, to reach it while it lives.
constexpr int itemRole = Qt::UserRole;
constexpr int itemIdRole = Qt::UserRole + 1;
constexpr int headArrowSize = 16;
constexpr int headNameX = headArrowSize + 6;
const QColor highlight(QStringLiteral("#223d5d"));
const QColor headColour(QStringLiteral("#1D1D1D"));
const QColor entryGround(QStringLiteral("#282829"));

void makeActive(OvMediaGroup *group)
{
    if (OvMediaLibraryManager *library = OvMediaLibraryManager::library())
        library->setActiveGroup(group);
}

} // namespace

OvProgramListItemWidget::OvProgramListItemWidget(OvContainerList *pageList, QWidget *page, QWidget *formParent)
    : OvProgramLibItemWidget(page, formParent), m_pageList(pageList)
{
    buildForm();
    hide();
    m_headEntry = new QListWidgetItem;
    m_headEntry->setSizeHint(QSize(OvContainerListViewWidget::narrowestFolder, headHeight));
    m_closedPicture = OvPictureCache::image(QStringLiteral(":/timeline/Resources/timeline/btn_closemodel_dis_nor_hot_pre.png"));
    m_openPicture = OvPictureCache::image(QStringLiteral(":/timeline/Resources/timeline/btn_openmodel_dis_nor_hot_pre.png"));
    OvUILIB::setCheckImages(m_icon, m_closedPicture, m_openPicture);
    connect(m_icon, &QAbstractButton::clicked, this, &OvProgramListItemWidget::setExpanded);
    setExpanded(m_icon->isChecked());
}

OvProgramListItemWidget::~OvProgramListItemWidget()
{
    releaseEntries();
}

void OvProgramListItemWidget::releaseEntries()
{
    delete m_editor.data();
    QList<OvProgreamListDispItem *> rows;
    {
        QMutexLocker locker(&m_rowLock);
        rows = std::exchange(m_rows, {});
    }
    OvContainerListViewWidget *owner = page();
    // Rows delete their entries; the entries without a row and the head go
    // here, each taking itself off the page's list.
    for (QListWidgetItem *entry : std::exchange(m_entries, {})) {
        if (owner)
            owner->forgetEntry(entry);
        if (!m_rowOfEntry.contains(entry))
            delete entry;
    }
    m_rowOfEntry.clear();
    m_entryOfItem.clear();
    qDeleteAll(rows);
    if (owner && m_headEntry)
        owner->forgetEntry(m_headEntry);
    delete std::exchange(m_headEntry, nullptr);
}

void OvProgramListItemWidget::buildForm()
{
    setObjectName(QStringLiteral("OvProgramListItemWidget"));
    resize(OvContainerListViewWidget::narrowestFolder, headHeight);
    m_head = new QFrame(this);
    m_head->setObjectName(QStringLiteral("head"));
    m_head->setFixedHeight(headHeight);
    auto *headLayout = new QHBoxLayout(m_head);
    headLayout->setSpacing(6);
    headLayout->setContentsMargins(0, 0, 0, 0);
    m_icon = new OvToolButton(m_head);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setFixedSize(headArrowSize, headArrowSize);
    m_icon->setIconSize(QSize(headArrowSize, headArrowSize));
    m_name = new QLabel(m_head);
    m_name->setObjectName(QStringLiteral("name"));
    QFont nameFont = m_name->font();
    nameFont.setPixelSize(14);
    m_name->setFont(nameFont);
    headLayout->addWidget(m_icon);
    headLayout->addWidget(m_name);
    headLayout->addStretch(1);
}

void OvProgramListItemWidget::setGroup(OvMediaGroup *folder)
{
    OvProgramLibItemWidget::setGroup(folder);
    if (folder) {
        connect(folder, &OvMediaGroup::nameChanged, this, &OvProgramListItemWidget::refreshTitle);
        // Batched moves report their changes once per group, not per node.
        connect(folder, &OvMediaNode::childrenChanged, this, &OvProgramListItemWidget::syncRows);
    }
    refreshTitle();
}

QRect OvProgramListItemWidget::headRect() const
{
    if (!m_headEntry || !m_headEntry->listWidget())
        return QRect();
    const QRect place = m_pageList->visualItemRect(m_headEntry);
    return QRect(place.topLeft(), QSize(place.width(), qMin(place.height(), int(headHeight))));
}

QRect OvProgramListItemWidget::folderRect() const
{
    QRect place = m_headEntry && m_headEntry->listWidget() ? m_pageList->visualItemRect(m_headEntry) : QRect();
    for (QListWidgetItem *entry : m_entries)
        if (!entry->isHidden())
            place |= m_pageList->visualItemRect(entry);
    return place;
}

QRect OvProgramListItemWidget::arrowRect(const QRect &headRect)
{
    return QRect(headRect.left(), headRect.top() + (headHeight - headArrowSize) / 2, headArrowSize, headArrowSize);
}

QRect OvProgramListItemWidget::nameRect(const QRect &headRect)
{
    return QRect(headRect.left() + headNameX, headRect.top() + 1, qMax(0, headRect.width() - headNameX), headHeight - 2);
}

void OvProgramListItemWidget::beginRename()
{
    if (!folder())
        return;
    setPageEnterEnabled(false);
    m_name->hide();
    OvLineEdit *editor = nameEditor();
    const QRect name = nameRect(headRect());
    editor->move(name.topLeft());
    editor->setText(folder()->name());
    editor->show();
    editor->raise();
    editor->setFocus();
    updateHead();
}

OvLineEdit *OvProgramListItemWidget::nameEditor()
{
    if (m_editor)
        return m_editor;
    // Made for a rename and gone after it: it stands on the page's list
    // over the painted name.
    m_editor = new OvLineEdit(m_pageList->viewport());
    m_editor->setObjectName(QStringLiteral("lineEdit"));
    m_editor->setStyleSheet(QStringLiteral("border:none;\nbackground-color: rgb(6, 6, 6);color:white;"));
    m_editor->setFixedSize(150, headHeight - 2);
    m_editor->hide();
    connect(m_editor, &QLineEdit::editingFinished, this, &OvProgramListItemWidget::commitRename);
    return m_editor;
}

QList<QListWidgetItem *> OvProgramListItemWidget::selectedEntries() const
{
    QList<QListWidgetItem *> selected;
    for (QListWidgetItem *entry : m_entries)
        if (entry->isSelected())
            selected.append(entry);
    return selected;
}

QList<OvProgramLibItemWidget *> OvProgramListItemWidget::selectedItemWidgets() const
{
    QList<OvProgramLibItemWidget *> widgets;
    for (QListWidgetItem *entry : selectedEntries())
        if (OvProgreamListDispItem *row = rowOf(entry))
            widgets.append(row);
    return widgets;
}

bool OvProgramListItemWidget::isFolderSelected() const
{
    if (!m_headEntry || !m_headEntry->isSelected())
        return false;
    return std::none_of(m_entries.begin(), m_entries.end(), [](QListWidgetItem *entry) { return entry->isSelected(); });
}

void OvProgramListItemWidget::setFolderSelected(bool selected)
{
    if (m_headEntry && m_headEntry->listWidget())
        m_headEntry->setSelected(selected);
}

OvProgreamListDispItem *OvProgramListItemWidget::rowOf(QListWidgetItem *entry) const
{
    if (!entry || entry == m_headEntry)
        return nullptr;
    if (OvProgreamListDispItem *row = m_rowOfEntry.value(entry))
        return row;
    return m_entries.contains(entry) ? makeRow(entry) : nullptr;
}

OvProgreamListDispItem *OvProgramListItemWidget::currentRow() const
{
    return rowOf(m_pageList->currentItem());
}

QList<OvProgreamListDispItem *> OvProgramListItemWidget::rows() const
{
    QList<OvProgreamListDispItem *> all;
    for (QListWidgetItem *entry : m_entries)
        if (OvProgreamListDispItem *row = rowOf(entry))
            all.append(row);
    return all;
}

OvProgreamListDispItem *OvProgramListItemWidget::makeRow(QListWidgetItem *entry) const
{
    auto *shown = OvSafeObject::castGet<OvMediaItemBase>(entry->data(itemIdRole).toString());
    if (!shown)
        return nullptr;
    auto *row = new OvProgreamListDispItem(entry, page());
    // Kept below the folder's form, never shown: the page's list paints it.
    row->setParent(const_cast<OvProgramListItemWidget *>(this));
    row->hide();
    row->setFixedSize(width(), OvProgreamListDispItem::rowHeight);
    m_rowOfEntry.insert(entry, row);
    row->setItem(shown);
    // A row made late shows whether its media are broken now, as one made
    // early learnt it from the library's message.
    row->onMediaStateMessage(row->prePlan());
    QMutexLocker locker(&m_rowLock);
    m_rows.append(row);
    return row;
}

QListWidgetItem *OvProgramListItemWidget::entryOf(const OvMediaNode *item) const
{
    return m_entryOfItem.value(item);
}

void OvProgramListItemWidget::addRow(OvMediaNode *node)
{
    auto *shown = dynamic_cast<OvMediaItemBase *>(node);
    if (!shown || !m_headEntry || entryOf(shown))
        return;
    // A new item opens its folder; the folder is open before the entry
    // comes, so the entry needs no hiding and showing again.
    if (!m_icon->isEnabled())
        m_icon->setEnabled(true);
    setExpanded(true);
    makeEntry(shown);
    refreshHeadEntry();
}

void OvProgramListItemWidget::makeEntry(OvMediaItemBase *shown)
{
    auto *entry = new QListWidgetItem;
    entry->setData(itemRole, QVariant::fromValue(quintptr(shown)));
    entry->setData(itemIdRole, shown->safeId());
    entry->setSizeHint(QSize(OvContainerListViewWidget::narrowestFolder, OvProgreamListDispItem::rowHeight));
    const int index = shown->indexInParent();
    const int at = index < 0 ? m_entries.size() : qMin(index, m_entries.size());
    m_entries.insert(at, entry);
    m_entryOfItem.insert(static_cast<const OvMediaNode *>(shown), entry);
    if (m_headEntry && m_headEntry->listWidget()) {
        const int headRow = m_pageList->row(m_headEntry);
        m_pageList->insertItem(headRow + 1 + at, entry);
        if (!m_open || !shown->isVisible()) {
            entry->setHidden(true);
            if (auto *owner = page())
                owner->entriesShownChanged();
        }
    }
    if (auto *owner = page())
        owner->noteEntry(entry, this);
    // The entry follows its item's visibility also while it has no row.
    connect(shown, &OvMediaNode::visibleChanged, this, [this, shown] {
        if (QListWidgetItem *own = entryOf(shown))
            own->setHidden(!m_open || !shown->isVisible());
        if (auto *owner = page())
            owner->entriesShownChanged();
    });
}

void OvProgramListItemWidget::dropEntry(QListWidgetItem *entry)
{
    m_entries.removeOne(entry);
    for (auto it = m_entryOfItem.begin(); it != m_entryOfItem.end(); ++it)
        if (it.value() == entry) {
            m_entryOfItem.erase(it);
            break;
        }
    if (auto *owner = page())
        owner->forgetEntry(entry);
    if (OvProgreamListDispItem *row = m_rowOfEntry.take(entry)) {
        {
            QMutexLocker locker(&m_rowLock);
            m_rows.removeOne(row);
        }
        // The row deletes its entry, which takes the entry off the list.
        delete row;
    } else {
        delete entry;
    }
}

void OvProgramListItemWidget::removeRow(OvMediaNode *node)
{
    QListWidgetItem *entry = entryOf(node);
    if (!entry && !node) {
        // An item that is gone: the first entry whose item no longer lives.
        for (QListWidgetItem *candidate : m_entries)
            if (!OvSafeObject::castGet<OvMediaItemBase>(candidate->data(itemIdRole).toString())) {
                entry = candidate;
                break;
            }
    }
    if (!entry)
        return;
    if (node)
        disconnect(node, &OvMediaNode::visibleChanged, this, nullptr);
    dropEntry(entry);
    m_icon->setEnabled(rowCount() > 0);
    setExpanded(m_icon->isChecked());
}

void OvProgramListItemWidget::syncRows()
{
    OvMediaGroup *shown = folder();
    if (!shown)
        return;
    // Rows whose item left the folder, or stands elsewhere in it, go; the
    // folder's items then get their rows in their places.
    QList<OvMediaNode *> stale;
    bool deadEntries = false;
    for (int i = 0; i < m_entries.size(); ++i) {
        auto *node = OvSafeObject::castGet<OvMediaItemBase>(m_entries.at(i)->data(itemIdRole).toString());
        deadEntries = deadEntries || !node;
        if (node && (node->parent() != shown || node->indexInParent() != i))
            stale.append(node);
    }
    for (OvMediaNode *node : stale)
        removeRow(node);
    for (int i = m_entries.size() - 1; deadEntries && i >= 0; --i)
        if (!OvSafeObject::castGet<OvMediaItemBase>(m_entries.at(i)->data(itemIdRole).toString()))
            removeRow(nullptr);
    for (OvMediaNode *child : shown->children())
        if (child->kind() == OvMediaNode::MediaItemNode)
            addRow(child);
    refreshRowNames();
}

void OvProgramListItemWidget::setExpanded(bool open)
{
    const bool changed = open != m_open;
    m_open = open;
    if (m_icon->isChecked() != open)
        m_icon->setChecked(open);
    // Each hidden or shown entry lays the list out again: only a change
    // walks the rows.
    if (changed)
        applyRowVisibility();
    refreshHeadEntry();
}

void OvProgramListItemWidget::applyRowVisibility()
{
    if (!m_headEntry || !m_headEntry->listWidget())
        return;
    for (QListWidgetItem *entry : m_entries) {
        bool visible = m_open;
        if (visible) {
            auto *item = OvSafeObject::castGet<OvMediaItemBase>(entry->data(itemIdRole).toString());
            visible = item && item->isVisible();
        }
        if (entry->isHidden() == visible)
            entry->setHidden(!visible);
    }
    if (auto *owner = page())
        owner->entriesShownChanged();
}

void OvProgramListItemWidget::refreshHeadEntry()
{
    // The open head keeps a gap above its rows, as the folder's ground.
    const int height = m_open && rowCount() > 0 ? headHeight + headGap : headHeight;
    if (m_headEntry && m_headEntry->sizeHint().height() != height)
        m_headEntry->setSizeHint(QSize(OvContainerListViewWidget::narrowestFolder, height));
}

void OvProgramListItemWidget::toggleOpen()
{
    if (!m_icon->isEnabled())
        return;
    m_icon->setChecked(!m_icon->isChecked());
    emit m_icon->clicked(m_icon->isChecked());
    updateHead();
}

void OvProgramListItemWidget::refreshTitle()
{
    OvMediaGroup *shown = folder();
    if (!shown)
        return;
    const QString title = QStringLiteral("%1  %2").arg(shown->indexInParent() + 1).arg(shown->name());
    if (m_name->text() != title) {
        m_name->setText(title);
        updateHead();
    }
    if (m_name->toolTip() != shown->name())
        m_name->setToolTip(shown->name());
}

void OvProgramListItemWidget::refreshRowNames()
{
    QMutexLocker locker(&m_rowLock);
    for (OvProgreamListDispItem *row : m_rows)
        row->mediaItemNameChanged();
}

void OvProgramListItemWidget::updateHead() const
{
    if (m_headEntry && m_headEntry->listWidget() && m_pageList->isVisible())
        m_pageList->viewport()->update(headRect());
}

void OvProgramListItemWidget::deselectRowsExcept(QListWidgetItem *kept)
{
    for (QListWidgetItem *selected : selectedEntries())
        if (selected != kept)
            selected->setSelected(false);
}

QList<OvProgramListItemWidget *> OvProgramListItemWidget::outerFolders() const
{
    OvContainerListViewWidget *owner = page();
    return owner ? owner->folderWidgets() : QList<OvProgramListItemWidget *>();
}

bool OvProgramListItemWidget::headPressed(const QPoint &point, bool doubleClick)
{
    if (doubleClick) {
        toggleOpen();
        return false;
    }
    if (arrowRect(headRect()).contains(point)) {
        // As on a real button: the press is the arrow's alone.
        toggleOpen();
        return true;
    }
    deselectRowsExcept(nullptr);
    makeActive(folder());
    updateHead();
    return false;
}

void OvProgramListItemWidget::onRowClicked(QListWidgetItem *entry)
{
    // With Ctrl a click adds to the selection, with Shift it takes a range:
    // either keeps the rows the list chose.
    if (!(QApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
        for (OvProgramListItemWidget *other : outerFolders()) {
            other->setFolderSelected(false);
            other->deselectRowsExcept(entry);
        }
    }
    OvProgreamListDispItem *row = rowOf(entry);
    if (!row || !row->item())
        return;
    OvMsgEngine::instance()->sendPointer(chosenPrePlanMessage, static_cast<void *>(row->item()), false);
    makeActive(dynamic_cast<OvMediaGroup *>(row->item()->parent()));
}

void OvProgramListItemWidget::commitRename()
{
    OvLineEdit *editor = m_editor;
    if (!editor)
        return;
    const QString name = editor->text().trimmed();
    OvMediaGroup *shown = folder();
    // The editor goes first: a box below moves the focus, which would end
    // the edit a second time.
    m_name->show();
    if (editor->hasFocus())
        m_pageList->setFocus();
    editor->hide();
    editor->disconnect(this);
    m_editor = nullptr;
    editor->deleteLater();
    setPageEnterEnabled(true);
    updateHead();
    if (!shown)
        return;
    if (name.isEmpty()) {
        OvTipDlg::warning(nullptr, tr("节目名称不能为空"), tr("节目名称不能为空"));
        return;
    }
    if (OvMediaNode *parent = shown->parent()) {
        for (OvMediaNode *sibling : parent->children()) {
            auto *group = dynamic_cast<OvMediaGroup *>(sibling);
            if (group && group != shown && group->name() == name) {
                OvTipDlg::warning(nullptr, tr("节目组名称重复"), tr("与其他节目组名称相同"));
                return;
            }
        }
    }
    if (name != shown->name())
        OvCMD::executeCommand(std::make_shared<CmdImpl::Media::RenameGroup>(shown->safeId(), name));
}

void OvProgramListItemWidget::paintHead(QPainter &painter, const QRect &rect, bool hovered, bool arrowHovered) const
{
    const QRect head(rect.topLeft(), QSize(rect.width(), qMin(rect.height(), int(headHeight))));
    // The head's ground, lit while hovered or selected, over a black line;
    // an open head's gap shows the folder's ground.
    painter.fillRect(rect, entryGround);
    painter.fillRect(head.adjusted(0, 0, 0, -1), hovered || isFolderSelected() ? highlight : headColour);
    painter.fillRect(QRect(head.left(), head.bottom(), head.width(), 1), Qt::black);
    int state = m_icon->isEnabled() ? 0 : OvUILIB::StateDisabled;
    if (state == 0 && arrowHovered)
        state |= OvUILIB::StateHovered;
    OvUILIB::drawStateImage(painter, state, QRectF(arrowRect(head)), m_icon->isChecked() ? m_openPicture : m_closedPicture,
                            OvUILIB::ImageDrawer());
    if (m_name->isHidden())
        return;
    painter.setPen(Qt::white);
    painter.setFont(m_name->font());
    painter.drawText(nameRect(head), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_name->text());
}
