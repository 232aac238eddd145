// The media tile's events: the filter over the preview and the tile, the
// presses, hovers and tool tips of the drawn bar's parts, the bus messages
// it takes, the first show, the drag of the grid's selection, the office
// page keys, the painting of the bar and the selection frame.
#include "ui/medialibrary/OvMediaPlayerWidget.h"

#include "ui/medialibrary/MiniAVPlayerWidget.h"
#include "ui/medialibrary/OvMediaContainerBase.h"
#include "ui/medialibrary/OvMediaDragFormat.h"

#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"
#include "media/OvOfficeMedia.h"
#include "media/OvPlayListMediaItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"

#include "commands/OvUserCallerImpl.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <utility>

namespace {
using Bar = OvMediaTileBar;
}

bool OvMediaPlayerWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_preview || watched == this)
        return filterPreviewEvent(watched, event) || OvMediaDisplayWidget::eventFilter(watched, event);
    return OvMediaDisplayWidget::eventFilter(watched, event);
}

bool OvMediaPlayerWidget::filterPreviewEvent(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        break;
    case QEvent::Leave:
        if (watched == m_preview)
            setHovered(Bar::PartCount);
        return false;
    case QEvent::Wheel: {
        // The progress bar never moves by the wheel, and keeps the turn.
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint at = watched == this ? wheel->position().toPoint()
                                          : m_preview->mapTo(this, wheel->position().toPoint());
        return m_bar[Bar::Progress].visible && m_bar[Bar::Progress].rect.contains(at);
    }
    default:
        return false;
    }
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint position = watched == this ? mouse->pos() : m_preview->mapTo(this, mouse->pos());
    if (filterBarMouse(event, position))
        return true;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The press never reaches the tile's own handler: a drag measures
        // from here.
        if (mouse->button() == Qt::LeftButton)
            m_pressPosition = position;
        emit itemMousePresseSignal();
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton)
            emit itemMouseReleaseSignal(true);
        else if (mouse->button() == Qt::RightButton)
            emit itemMouseReleaseSignal(false);
        return true;
    case QEvent::MouseButtonDblClick:
        if (mouse->button() != Qt::LeftButton)
            return false;
        openOnDoubleClick();
        return true;
    default:
        return false;
    }
}

bool OvMediaPlayerWidget::filterBarMouse(QEvent *event, const QPoint &position)
{
    // A drawn button takes the left button as a button widget would: the
    // press arms it, a release over it clicks it, and neither selects the
    // tile. The progress bar seeks where the button is let go.
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const Bar::Part under = m_bar.clickableAt(position);
    switch (event->type()) {
    case QEvent::MouseMove:
        setHovered(under);
        if (m_pressed == Bar::Progress && m_progressDragging) {
            m_bar.position = qint64(m_bar.sliderValueAt(position.x())) * m_bar.duration / Bar::sliderRange;
            update(m_bar[Bar::Progress].rect);
        }
        return m_pressed != Bar::PartCount;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (mouse->button() != Qt::LeftButton || under == Bar::PartCount)
            return false;
        m_pressed = under;
        if (under == Bar::Progress) {
            m_progressDragging = true;
            if (m_progressTimer)
                m_progressTimer->stop();
        }
        update(m_bar[under].rect);
        return true;
    case QEvent::MouseButtonRelease: {
        if (m_pressed == Bar::PartCount)
            return false;
        if (mouse->button() != Qt::LeftButton)
            return true;
        const Bar::Part pressed = std::exchange(m_pressed, Bar::PartCount);
        update(m_bar[pressed].rect);
        if (pressed == Bar::Progress) {
            m_progressDragging = false;
            seekFromBar(position.x());
        } else if (under == pressed) {
            clickPart(pressed);
        }
        return true;
    }
    default:
        return false;
    }
}

void OvMediaPlayerWidget::seekFromBar(int x)
{
    const int value = m_bar.sliderValueAt(x);
    const qint64 position = qint64(value) * m_bar.duration / Bar::sliderRange;
    m_bar.position = position;
    update(m_bar[Bar::Progress].rect);
    onProgressSeeked(position);
    progressTimer()->start();
}

void OvMediaPlayerWidget::setHovered(OvMediaTileBar::Part part)
{
    if (part == m_hovered)
        return;
    for (Bar::Part changed : {m_hovered, part})
        if (changed != Bar::PartCount) {
            update(m_bar[changed].rect);
            if (m_preview && m_bar[changed].rect.intersects(m_bar.previewRect()))
                m_preview->update();
        }
    m_hovered = part;
}

void OvMediaPlayerWidget::clickPart(OvMediaTileBar::Part part)
{
    switch (part) {
    case Bar::Play: onBtnClicked_Play(); break;
    case Bar::Stop: onBtnClicked_Stop(); break;
    case Bar::Volume: onBtnClicked_Mute(); break;
    case Bar::Favourite: onBtnClicked_Favourite(); break;
    case Bar::Edit: onBtnClicked_Edit(); break;
    case Bar::PrevPage: onBtnClicked_PrevPage(); break;
    case Bar::NextPage: onBtnClicked_NextPage(); break;
    case Bar::PrePlanPlay: onBtnPreplanPlay(); break;
    case Bar::Delete:
        // Later, from the event loop: the delete may take the tile away.
        QMetaObject::invokeMethod(this, &OvMediaPlayerWidget::onBtnClicked_Delete, Qt::QueuedConnection);
        break;
    case Bar::Insert:
        if (auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(mediaItem()))
            OvUserCallerImpl::instance()->openPreplan(prePlan->safeId(), OvPrePlanMediaItem::currentStageGuid(), 1, 0);
        break;
    default:
        break;
    }
}

bool OvMediaPlayerWidget::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return OvMediaDisplayWidget::event(event);
    // Each drawn part shows its own tool tip, as its widget would.
    auto *help = static_cast<QHelpEvent *>(event);
    const Bar::Part part = m_bar.toolTipAt(help->pos());
    if (part == Bar::PartCount) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), m_bar[part].toolTip, this, m_bar[part].rect);
    return true;
}

void OvMediaPlayerWidget::openOnDoubleClick()
{
    OvMediaItemBase *item = mediaItem();
    if (!item)
        return;
    if (qobject_cast<OvPrePlanMediaItem *>(item)) {
        OvProgramManager *programs = OvProgramManager::existing();
        OvProgramItem *canvas = programs ? programs->currentCanvasProgram() : nullptr;
        invokePrePlan(canvas && canvas->isProgramPlaying());
        return;
    }
    OvMsgEngine::instance()->sendMessage(MediaDoubleClicked, item);
}

void OvMediaPlayerWidget::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (id == OpenCurrentTile) {
        const auto *message = dynamic_cast<OvDataEvent *>(event);
        if (message && message->data() == static_cast<void *>(this))
            invokePrePlan(true);
        event->accept();
        return;
    }
    if (id == PrePlanNumbersToggled) {
        setPrePlanNumber(m_prePlanNumber);
        event->accept();
        return;
    }
    OvMediaDisplayWidget::customEvent(event);
}

void OvMediaPlayerWidget::showEvent(QShowEvent *event)
{
    OvMediaDisplayWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (node())
        setNode(node());
}

void OvMediaPlayerWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPosition = event->pos();
    OvMediaDisplayWidget::mousePressEvent(event);
}

bool OvMediaPlayerWidget::dragAllowed() const
{
    OvMediaItemBase *item = mediaItem();
    if (!item)
        return false;
    if (item->mediaType() != MT_PlayList)
        return true;
    auto *list = qobject_cast<OvPlayListMediaItem *>(item);
    return list && list->hasLiveEntry();
}

void OvMediaPlayerWidget::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && m_pressed == Bar::PartCount && dragAllowed()
        && rect().contains(event->pos())
        && (event->pos() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        emit itemMouseReleaseSignal(false);
        startDrag();
    }
    OvMediaDisplayWidget::mouseMoveEvent(event);
}

void OvMediaPlayerWidget::startDrag()
{
    QList<OvMediaNode *> nodes;
    if (container()) {
        for (OvMediaDisplayWidget *tile : container()->selectedNodes())
            if (tile->node())
                nodes.append(tile->node());
    }
    OvMediaDragFormat::startDrag(this, nodes, OvMediaDragFormat::Source::Tile);
}

void OvMediaPlayerWidget::keyPressEvent(QKeyEvent *event)
{
    if (qobject_cast<OvOfficeMedia *>(mediaItem())) {
        if (event->key() == Qt::Key_PageUp)
            onBtnClicked_PrevPage();
        else if (event->key() == Qt::Key_PageDown)
            onBtnClicked_NextPage();
    }
    // No key goes further than the tile.
    event->accept();
}

void OvMediaPlayerWidget::enterEvent(QEvent *event)
{
    if (qobject_cast<OvPrePlanMediaItem *>(mediaItem())) {
        setPart(Bar::PrePlanPlay, true);
        update(m_bar[Bar::PrePlanPlay].rect);
        if (m_preview)
            m_preview->update();
    }
    OvMediaDisplayWidget::enterEvent(event);
}

void OvMediaPlayerWidget::leaveEvent(QEvent *event)
{
    setHovered(Bar::PartCount);
    if (qobject_cast<OvPrePlanMediaItem *>(mediaItem())) {
        setPart(Bar::PrePlanPlay, false);
        update(m_bar[Bar::PrePlanPlay].rect);
        if (m_preview)
            m_preview->update();
    }
    OvMediaDisplayWidget::leaveEvent(event);
}

void OvMediaPlayerWidget::resizeEvent(QResizeEvent *event)
{
    OvMediaItemBase *item = mediaItem();
    if (item && item->mediaType() != MT_PlayList) {
        showName(item->shownName());
    }
    OvMediaDisplayWidget::resizeEvent(event);
    fitInfoRow();
}

void OvMediaPlayerWidget::paintEvent(QPaintEvent *event)
{
    OvMediaDisplayWidget::paintEvent(event);
    QPainter painter(this);
    if (!m_preview) {
        painter.save();
        painter.translate(m_bar.previewRect().topLeft());
        painter.setClipRect(QRect(QPoint(0, 0), m_bar.previewRect().size()));
        MiniAVPlayerWidget::paintItem(painter, m_bar.previewRect().size(), mediaItem(), false);
        painter.restore();
    }
    m_bar.paint(painter, font(), palette(), m_hovered, m_pressed);
    if (!m_selected)
        return;
    painter.setPen(QPen(QColor(38, 135, 254), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}
