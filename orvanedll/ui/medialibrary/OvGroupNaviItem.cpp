#include "ui/medialibrary/OvGroupNaviItem.h"

#include "ui/medialibrary/OvMediaContainerBase.h"
#include "ui/medialibrary/OvMediaDragFormat.h"

#include "commands/MediaMoveMediaNodes.h"
#include "commands/OvUserCallerImpl.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "command/OvCommandManager.h"
#include "menus/OvMenuManager.h"
#include "msgbus/OvMsgEngine.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>

namespace {

const QColor restingBackground(42, 46, 58);
const QColor currentBackground(38, 40, 52);
const QColor restingText(144, 148, 159);
// Moves the listed nodes to the end of the target group.
constexpr int appendIntoGroup = 2;

OvMediaItemBase *itemOf(const QString &id)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    return library ? library->itemById(id) : nullptr;
}

} // namespace

OvGroupNaviItem::OvGroupNaviItem(OvMediaGroup *group, QWidget *parent)
    : QWidget(parent), m_group(group), m_background(restingBackground), m_textColor(restingText),
      m_name(group ? group->name() : QString())
{
    setAcceptDrops(true);
    m_editor = new QLineEdit(this);
    m_editor->setAlignment(Qt::AlignCenter);
    m_editor->hide();
    connect(m_editor, &QLineEdit::editingFinished, this, &OvGroupNaviItem::onNameEditFinished);
}

void OvGroupNaviItem::setSelected(bool selected)
{
    m_selected = selected;
    m_textColor = selected ? QColor(Qt::white) : restingText;
    m_background = selected ? currentBackground : restingBackground;
    update();
}

bool OvGroupNaviItem::groupMenuVisible(int id) const
{
    if (id != 1381 && id != 1382)
        return true;
    return m_group && (m_group->groupType() & ~fixedGroupTypes) != 0;
}

void OvGroupNaviItem::beginRename()
{
    if (!m_editable || !m_editor->isHidden())
        return;
    m_editor->setGeometry(rect());
    m_editor->setText(m_name);
    m_editor->show();
    m_editor->setFocus();
    m_editor->selectAll();
}

void OvGroupNaviItem::onNameEditFinished()
{
    if (m_editor->isHidden())
        return;
    m_editor->hide();
    const QString text = m_editor->text();
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!m_group || text.isEmpty() || text == m_name || !library || library->hasGroupNamed(text))
        return;
    // The rename command changes the group on every station and can be
    // undone; the tab shows the new name at once.
    OvUserCallerImpl::instance()->renameMediaGroup(m_group->safeId(), text);
    m_name = text;
    emit editName(text);
}

void OvGroupNaviItem::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    beginRename();
}

void OvGroupNaviItem::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit clicked();
}

void OvGroupNaviItem::contextMenuEvent(QContextMenuEvent *event)
{
    OvDynamicMenu *menu = OvMenuManager::instance()->createMediaGroupMenu(
        {}, [this](int id) { return groupMenuVisible(id); }, m_command);
    if (!menu)
        return;
    menu->execAt(event->globalPos());
    delete menu;
}

void OvGroupNaviItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_editor->setGeometry(rect());
}

void OvGroupNaviItem::paintEvent(QPaintEvent *)
{
    if (!m_dropHighlight)
        return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void OvGroupNaviItem::setDropHighlight(bool on)
{
    m_dropHighlight = on;
    update();
}

bool OvGroupNaviItem::acceptsMediaIds(const QStringList &ids) const
{
    if (ids.isEmpty() || !m_group)
        return false;
    const OvMediaItemBase *item = itemOf(ids.first());
    return item && (item->mediaType() & m_group->acceptedTypes()) != 0;
}

void OvGroupNaviItem::dragEnterEvent(QDragEnterEvent *event)
{
    const QString format = OvMediaDragFormat::mediaFormat(event->mimeData());
    if (format.isEmpty())
        return;
    if (!acceptsMediaIds(OvMediaDragFormat::readIds(event->mimeData(), event->source() != nullptr, format))) {
        event->ignore();
        return;
    }
    setDropHighlight(true);
    event->acceptProposedAction();
}

void OvGroupNaviItem::dragLeaveEvent(QDragLeaveEvent *event)
{
    setDropHighlight(false);
    QWidget::dragLeaveEvent(event);
}

bool OvGroupNaviItem::dropMediaIds(const QStringList &ids)
{
    if (!acceptsMediaIds(ids))
        return false;
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *target = library ? library->groupByName(m_name) : nullptr;
    OvMediaItemBase *item = itemOf(ids.first());
    if (!target)
        return false;
    // The same file already in the group: nothing moves.
    if ((item->mediaType() & fileKinds) && target->findItemByPath(item->path()))
        return false;
    // Only the first dragged item moves, as the tab names one place.
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::MoveMediaNodes>(QStringList{item->safeId()},
                                                                           target->safeId(), appendIntoGroup));
    OvMsgEngine::instance()->sendMessage(OvMediaContainerBase::MediaItemsAdded, QList<OvMediaItemBase *>{item}, false);
    return true;
}

void OvGroupNaviItem::dropEvent(QDropEvent *event)
{
    const QStringList ids = OvMediaDragFormat::readIds(event->mimeData(), event->source() != nullptr);
    if (ids.isEmpty()) {
        QWidget::dropEvent(event);
        return;
    }
    if (dropMediaIds(ids))
        event->acceptProposedAction();
    setDropHighlight(false);
}
