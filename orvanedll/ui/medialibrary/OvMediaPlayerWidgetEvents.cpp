// The media tile's events: the filter over the preview, the tile and the
// progress bar, the bus messages it takes, the first show, the drag of the
// grid's selection, the office page keys, the overlay buttons' places and
// the selection frame.
#include "ui/medialibrary/OvMediaPlayerWidget.h"

#include "ui/medialibrary/MiniAVPlayerWidget.h"
#include "ui/mainwindow/OvTextTicker.h"
#include "ui/medialibrary/OvMediaContainerBase.h"
#include "ui/medialibrary/OvMediaDragFormat.h"
#include "ui/medialibrary/OvMediaPlayerWidgetUi.h"

#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"
#include "media/OvOfficeMedia.h"
#include "media/OvPlayListMediaItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"

#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "widgets/OvToolButton.h"

#include "ui/mainwindow/OvPlayProgressBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

bool OvMediaPlayerWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (m_ui && watched == m_ui->progressbar)
        return event->type() == QEvent::Wheel;
    if (watched == m_preview || watched == this)
        return filterPreviewEvent(watched, event) || OvMediaDisplayWidget::eventFilter(watched, event);
    return OvMediaDisplayWidget::eventFilter(watched, event);
}

bool OvMediaPlayerWidget::filterPreviewEvent(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // The press never reaches the tile's own handler: a drag measures
        // from here.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            m_pressPosition = watched == this ? mouse->pos() : m_preview->mapTo(this, mouse->pos());
        emit itemMousePresseSignal();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            emit itemMouseReleaseSignal(true);
        else if (mouse->button() == Qt::RightButton)
            emit itemMouseReleaseSignal(false);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        openOnDoubleClick();
        return true;
    default:
        return false;
    }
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
    if ((event->buttons() & Qt::LeftButton) && dragAllowed() && rect().contains(event->pos())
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
        ensureOverlays();
        m_prePlanPlay->show();
    }
    OvMediaDisplayWidget::enterEvent(event);
}

void OvMediaPlayerWidget::leaveEvent(QEvent *event)
{
    if (m_prePlanPlay && qobject_cast<OvPrePlanMediaItem *>(mediaItem()))
        m_prePlanPlay->hide();
    OvMediaDisplayWidget::leaveEvent(event);
}

void OvMediaPlayerWidget::fitInfoRow()
{
    // On a narrow tile the duration gives way to the name, which keeps room
    // for a few characters; the name's tooltip then tells the duration.
    // Until the tile shows, its rows have no widths of their own yet.
    if (!m_ui || !(m_mask & DurationBit) || !mediaItem() || !isVisible())
        return;
    QHBoxLayout *row = m_ui->horizontalLayout_4;
    const QMargins margins = row->contentsMargins();
    int fixed = margins.left() + margins.right();
    int shown = 0;
    for (int i = 0; i < row->count(); ++i) {
        QWidget *widget = row->itemAt(i)->widget();
        if (!widget || widget == m_ui->label_filename_2 || widget == m_ui->label_duration || widget->isHidden())
            continue;
        fixed += widget->minimumWidth();
        ++shown;
    }
    const int withDuration = m_ui->frame_info->width() - fixed - m_ui->label_duration->width() - (shown + 1) * row->spacing();
    const bool fits = withDuration >= 3 * m_ui->label_filename_2->fontMetrics().averageCharWidth();
    m_ui->label_duration->setVisible(fits);
    const QString name = mediaItem()->name();
    m_ui->label_filename_2->setToolTip(fits ? name : name + QLatin1Char(' ') + m_ui->label_duration->text());
}

void OvMediaPlayerWidget::resizeEvent(QResizeEvent *event)
{
    OvMediaItemBase *item = mediaItem();
    if (item && m_ui && item->mediaType() != MT_PlayList) {
        m_ui->label_filename_2->setText(item->name().trimmed());
        m_ui->label_filename_2->setToolTip(item->name());
        placeOverlays();
    }
    OvMediaDisplayWidget::resizeEvent(event);
    fitInfoRow();
}

void OvMediaPlayerWidget::placeOverlays()
{
    if (!m_prevPage)
        return;
    // The overlay buttons sit over the preview, in the tile's frame.
    const QPoint origin = m_preview->pos();
    const int W = m_preview->width(), H = m_preview->height();
    const int y = (H - m_nextPage->height()) / 2;
    m_prevPage->setGeometry(origin.x() + 3, origin.y() + y, m_prevPage->width(), m_nextPage->height());
    m_nextPage->setGeometry(origin.x() + W - m_prevPage->width(), origin.y() + y, m_prevPage->width(),
                            m_nextPage->height());
    m_prePlanPlay->move(origin.x() + (W - m_prePlanPlay->width()) / 2, origin.y() + (H - m_prePlanPlay->height()) / 2);
}

void OvMediaPlayerWidget::paintEvent(QPaintEvent *event)
{
    // A tile painted before its grid asked for its form builds it now and
    // shows it from the next paint on.
    if (!m_ui) {
        ensureForm();
        update();
    }
    OvMediaDisplayWidget::paintEvent(event);
    if (!m_selected)
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor(38, 135, 254), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}
