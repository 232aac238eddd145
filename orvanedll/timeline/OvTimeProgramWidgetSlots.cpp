// The program row's buttons, keys, context menu and watched events.
#include "timeline/OvTimeProgramWidget.h"

#include "timeline/OvRenderWidget.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeEffectMenu.h"
#include "timeline/OvTimeFileItem.h"
#include "timeline/OvTimeLayerItem.h"
#include "timeline/OvTimeLineFile.h"
#include "timeline/OvTimeLineLayer.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimePointer.h"

#include "dragline/OvDragLine.h"
#include "programs/OvProgramFileItem.h"

#include "maskwidget/OvMaskWidget.h"
#include "smallwidgets/OvMenu.h"
#include "widgets/OvToolButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <memory>

using OvUILIB::OvToolButton;

namespace {
OvTimeLineLayer *layerOfRow(const OvTimeLineProgram *program, const OvRenderWidget *row)
{
    for (OvTimeLineLayer *layer : program->layers()) {
        if (layer->row() == row)
            return layer;
    }
    return nullptr;
}
} // namespace

void OvTimeProgramWidget::connectParts()
{
    auto clicked = [this](const char *name, void (OvTimeProgramWidget::*slot)()) {
        connect(button(QString::fromLatin1(name)), &QPushButton::clicked, this, [this, slot] { (this->*slot)(); });
    };
    clicked("addLayer", &OvTimeProgramWidget::on_addLayer_clicked);
    clicked("insertLayer", &OvTimeProgramWidget::on_insertLayer_clicked);
    clicked("removeLayer", &OvTimeProgramWidget::on_removeLayer_clicked);
    clicked("setting", &OvTimeProgramWidget::on_setting_clicked);
    clicked("play", &OvTimeProgramWidget::on_play_clicked);
    clicked("stop", &OvTimeProgramWidget::on_stop_clicked);
    clicked("close", &OvTimeProgramWidget::on_close_clicked);
    clicked("out", &OvTimeProgramWidget::on_out_clicked);
    clicked("large", &OvTimeProgramWidget::on_large_clicked);
    clicked("little", &OvTimeProgramWidget::on_little_clicked);
    clicked("addEffect", &OvTimeProgramWidget::on_addEffect_clicked);
    connect(button(QStringLiteral("play")), &QPushButton::toggled, this, &OvTimeProgramWidget::on_play_toggled);
    connect(button(QStringLiteral("extend")), &QPushButton::toggled, this, &OvTimeProgramWidget::on_extend_toggled);
    connect(m_layerList, &QListWidget::currentItemChanged, this, &OvTimeProgramWidget::changeLayer);
    connect(m_scrollBar, &QScrollBar::valueChanged, m_timeLine, &OvTimeLine::setCurrentTime);
    connect(m_timeLine, &OvTimeLine::currentTimeChanged, m_scrollBar, &QScrollBar::setValue);
    connect(m_timeLine, &OvTimeLine::rangeRanged, this, &OvTimeProgramWidget::updateScrollRange);
    connect(m_timeLine, &OvTimeLine::spacingChanged, this, &OvTimeProgramWidget::updateScrollRange);
    connect(m_timeLine, &OvTimeLine::pointTimeChanged, this, &OvTimeProgramWidget::refreshTimeLabels);
    connect(m_name, &QLabel::customContextMenuRequested, this, [this] { showNameMenu(QCursor::pos()); });
    connect(m_bottomLine, &OvDragLine::dragDown, this, [this](int delta) {
        if (m_listItem)
            m_listItem->setSizeHint(QSize(100, m_listItem->sizeHint().height() + delta));
    });
    m_bottomLine->setDeltaAdjuster([this](int &delta) {
        const int height = m_listItem ? m_listItem->sizeHint().height() : this->height();
        delta = std::max(delta, minRowHeight - height);
    });
}

void OvTimeProgramWidget::on_addLayer_clicked() { m_program->addLayer(-1); }

void OvTimeProgramWidget::on_addEffect_clicked()
{
    auto *cell = qobject_cast<OvTimeFileItem *>(m_currentCell.data());
    OvProgramFileItem *file = cell && cell->node() ? cell->node()->file() : nullptr;
    if (!file || !file->timeEffect())
        return;
    std::unique_ptr<QMenu> menu(OvTimeEffectMenu::createEffectKindMenu(file->timeEffect()));
    OvToolButton *addEffect = button(QStringLiteral("addEffect"));
    menu->exec(addEffect->mapToGlobal(QPoint(addEffect->width(), 0)));
}

void OvTimeProgramWidget::on_insertLayer_clicked()
{
    const int row = m_layerList->currentRow();
    if (row >= 0)
        m_program->addLayer(m_layerList->count() - row - 1);
}

void OvTimeProgramWidget::on_removeLayer_clicked()
{
    if (OvTimeLineLayer *layer = layerOfRow(m_program, currentLayerRow()))
        m_program->removeLayer(layer);
}

void OvTimeProgramWidget::on_setting_clicked() { m_program->inputDuration(); }

void OvTimeProgramWidget::on_play_clicked() { m_program->play(!m_program->isPlaying()); }

void OvTimeProgramWidget::on_play_toggled(bool checked)
{
    button(QStringLiteral("play"))->setToolTip(checked ? tr("播放") : tr("暂停"));
}

void OvTimeProgramWidget::on_stop_clicked() { m_program->stop(); }

void OvTimeProgramWidget::on_close_clicked()
{
    if (m_program->isMain())
        m_program->closeOtherPrograms();
    else
        m_program->closeProgram();
}

void OvTimeProgramWidget::on_up_clicked()
{
    if (OvTimeProgramWidget *above = neighbourRow(-1))
        m_program->swapWith(above->program());
}

void OvTimeProgramWidget::on_down_clicked()
{
    if (OvTimeProgramWidget *below = neighbourRow(1))
        m_program->swapWith(below->program());
}

OvTimeProgramWidget *OvTimeProgramWidget::neighbourRow(int step) const
{
    QListWidget *list = m_listItem ? m_listItem->listWidget() : nullptr;
    QListWidgetItem *item = list ? list->item(list->row(m_listItem) + step) : nullptr;
    return item ? item->data(listRowRole).value<OvTimeProgramWidget *>() : nullptr;
}

void OvTimeProgramWidget::on_extend_toggled(bool)
{
    if (m_body->isHidden())
        expand();
    else
        collapse();
}

void OvTimeProgramWidget::on_large_clicked()
{
    m_timeLine->setSpacing(m_timeLine->spacing() * 0.5);
    updateScrollRange();
}

void OvTimeProgramWidget::on_little_clicked()
{
    m_timeLine->setSpacing(m_timeLine->spacing() * 2);
    updateScrollRange();
}

void OvTimeProgramWidget::on_expand_clicked()
{
    m_splitRatio = 0.5;
    applySplitRatio();
}

void OvTimeProgramWidget::on_shrink_clicked()
{
    m_splitRatio = 1.0;
    applySplitRatio();
}

void OvTimeProgramWidget::changeLayer(QListWidgetItem *curr, QListWidgetItem *org)
{
    for (const auto &[item, current] : {std::pair<QListWidgetItem *, bool>{org, false}, {curr, true}}) {
        if (auto *row = item ? qobject_cast<OvTimeLayerItem *>(item->data(listRowRole).value<OvRenderWidget *>()) : nullptr)
            row->setCurrent(current);
    }
    if (m_layerEcho)
        return;
    OvRenderWidget *row = curr ? curr->data(listRowRole).value<OvRenderWidget *>() : nullptr;
    m_program->setCurrentLayer(layerOfRow(m_program, row));
}

void OvTimeProgramWidget::showNameMenu(const QPoint &at)
{
    const QString save = tr("保存");
    const QString saveAs = tr("另存为");
    OvMenu menu(QStringList{save, saveAs}, this);
    connect(&menu, &OvMenu::clicked, this, [this, save, saveAs](const QString &text) {
        if (text == save)
            m_program->saveProgram();
        else if (text == saveAs)
            m_program->saveProgramAs();
    });
    menu.exec(at);
}

void OvTimeProgramWidget::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    const int key = event->key();
    if (mods == Qt::ShiftModifier && key == Qt::Key_Delete)
        on_removeLayer_clicked();
    else if (mods == Qt::ShiftModifier && key == Qt::Key_I)
        on_insertLayer_clicked();
    else if (mods == Qt::NoModifier && key == Qt::Key_Minus)
        on_little_clicked();
    else if (mods == Qt::NoModifier && key == Qt::Key_Equal)
        on_large_clicked();
    else if (mods == Qt::ControlModifier && key == Qt::Key_C)
        copySelection();
    else if (mods == Qt::ControlModifier && key == Qt::Key_X)
        cutSelection();
    else if (mods == Qt::ControlModifier && key == Qt::Key_V)
        pasteAt(QCursor::pos());
    else if (mods == Qt::NoModifier && key == Qt::Key_Delete)
        deleteSelection();
    QWidget::keyPressEvent(event);
}

void OvTimeProgramWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(11, 11, 11));
}

void OvTimeProgramWidget::paintCollapsedProgress(QWidget *header)
{
    const int duration = m_timeLine->duration();
    QPainter painter(header);
    painter.fillRect(header->rect(), QColor(QStringLiteral("#282828")));
    if (duration > 0) {
        const int band = int(double(m_timeLine->pointTime()) / duration * header->width());
        painter.fillRect(QRect(0, 0, band, header->height()), QColor(QStringLiteral("#323232")));
    }
}

bool OvTimeProgramWidget::filterColumnDrag(QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        m_columnDragStart = mouse->globalPos().x();
        m_columnDragging = true;
    } else if (event->type() == QEvent::MouseMove && m_columnDragging && (mouse->buttons() & Qt::LeftButton)) {
        const int base = OvRenderWidget::columnWidth();
        previewTimeLineWidth(std::clamp(base + mouse->globalPos().x() - m_columnDragStart,
                                        int(OvRenderWidget::minColumnWidth), int(OvRenderWidget::maxColumnWidth)));
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_columnDragging = false;
    }
    return false;
}

bool OvTimeProgramWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_columnLine &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease))
        return filterColumnDrag(event);
    if (watched == m_header && type == QEvent::Paint && isCollapsed()) {
        paintCollapsedProgress(m_header);
        return true;
    }
    if (watched == m_layerList->viewport() && type == QEvent::Wheel) {
        if (static_cast<QWheelEvent *>(event)->modifiers() & Qt::ControlModifier)
            return true;
        m_bandMask->update();
    }
    if (watched == m_splitter && type == QEvent::Paint) {
        QPainter painter(m_splitter);
        painter.fillRect(m_splitter->rect(), QColor(QStringLiteral("#0b0b0b")));
        painter.setPen(QColor(QStringLiteral("#3c3d41")));
        painter.drawLine(0, 6, m_splitter->width(), 6);
        return true;
    }
    if (watched == m_splitter && type == QEvent::MouseMove) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int h = m_centre->height() - m_splitter->height();
        if ((mouse->buttons() & Qt::LeftButton) && h > 100) {
            const int y = std::min(std::max(m_splitter->mapTo(m_centre, mouse->pos()).y(), 50), h - 50);
            m_splitRatio = double(y) / h;
            applySplitRatio();
        }
    }
    if (m_mainFollowsList && m_listItem && watched == m_listItem->listWidget() && type == QEvent::Resize)
        m_listItem->setSizeHint(QSize(100, m_listItem->listWidget()->height()));
    return QWidget::eventFilter(watched, event);
}
