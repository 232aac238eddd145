// The program row's layout: its layer rows, the split of layer list and
// effect area, collapsing, popping out, the lone main row and the shared
// header column.
#include "timeline/OvTimeProgramWidget.h"

#include "timeline/OvRenderWidget.h"
#include "timeline/OvTimeLayerItem.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimeLineWidget.h"
#include "timeline/OvTimePointer.h"

#include "ui/OvFreeLayoutItem.h"
#include "ui/OvFreeLayoutWidget.h"

#include "dragline/OvDragLine.h"
#include "maskwidget/OvMaskWidget.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int layerMinHeight = 32;
constexpr int layerMaxHeight = 100;

template <class T>
T *nearestAncestor(const QWidget *widget)
{
    for (QWidget *up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto *found = qobject_cast<T *>(up))
            return found;
    }
    return nullptr;
}
} // namespace

void OvTimeProgramWidget::addLayerRow(int layerIndex, OvRenderWidget *row, int height)
{
    auto *item = new QListWidgetItem();
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setData(listRowRole, QVariant::fromValue(row));
    row->setMinimumHeight(layerMinHeight);
    row->setMaximumHeight(layerMaxHeight);
    const int count = m_layerList->count();
    m_layerList->insertItem(std::clamp(count - layerIndex, 0, count), item);
    m_layerList->setItemWidget(item, row);
    item->setSizeHint(QSize(100, std::clamp(height, layerMinHeight, layerMaxHeight) + 1));
    if (auto *layerRow = qobject_cast<OvTimeLayerItem *>(row))
        layerRow->setListItem(item);
}

void OvTimeProgramWidget::removeLayerRow(OvRenderWidget *row)
{
    for (int i = 0; i < m_layerList->count(); ++i) {
        QListWidgetItem *item = m_layerList->item(i);
        if (item->data(listRowRole).value<OvRenderWidget *>() != row)
            continue;
        if (m_layerList->currentItem() == item) {
            const int count = m_layerList->count();
            m_layerList->setCurrentRow(count == 1 ? -1 : (i + 1 < count ? i + 1 : i - 1));
        }
        m_layerList->removeItemWidget(item);
        if (auto *layerRow = qobject_cast<OvTimeLayerItem *>(row))
            layerRow->setListItem(nullptr);
        delete item;
        if (row)
            row->deleteLater();
        return;
    }
}

void OvTimeProgramWidget::moveLayerRow(OvRenderWidget *row, int layerIndex)
{
    for (int i = 0; i < m_layerList->count(); ++i) {
        QListWidgetItem *item = m_layerList->item(i);
        if (item->data(listRowRole).value<OvRenderWidget *>() != row)
            continue;
        const QSize hint = item->sizeHint();
        // The row widget survives the move: the list lets go of it first.
        row->setParent(nullptr);
        delete m_layerList->takeItem(i);
        addLayerRow(layerIndex, row, hint.height() - 1);
        return;
    }
}

OvRenderWidget *OvTimeProgramWidget::currentLayerRow() const
{
    QListWidgetItem *item = m_layerList->currentItem();
    return item ? item->data(listRowRole).value<OvRenderWidget *>() : nullptr;
}

void OvTimeProgramWidget::selectLayerRow(OvRenderWidget *row)
{
    m_layerEcho = true;
    for (int i = 0; i < m_layerList->count(); ++i) {
        QListWidgetItem *item = m_layerList->item(i);
        if (item->data(listRowRole).value<OvRenderWidget *>() == row) {
            m_layerList->setCurrentItem(item);
            m_layerList->scrollToItem(item);
            break;
        }
    }
    m_layerEcho = false;
}

void OvTimeProgramWidget::addEffectView(QWidget *view) { m_effectLayout->addWidget(view); }

void OvTimeProgramWidget::removeEffectView(QWidget *view) { m_effectLayout->removeWidget(view); }

void OvTimeProgramWidget::setPlaying(bool playing)
{
    button(QStringLiteral("play"))->setChecked(!playing);
}

void OvTimeProgramWidget::refreshName() { m_name->setText(m_program->name()); }

void OvTimeProgramWidget::updateScrollRange()
{
    const int length = m_program->duration();
    const int span = m_timeLine->visibleSpan();
    m_scrollBar->setRange(0, std::max(0, length - span));
    m_scrollBar->setPageStep(std::max(span, 1));
    m_scrollBar->setSingleStep(std::max(int(m_timeLine->spacing() * 10), 1));
}

void OvTimeProgramWidget::refreshTimeLabels()
{
    const int t = m_timeLine->pointTime();
    m_beginTime->setText(OvTimeLine::formatTime(t, QLatin1Char('.')));
    m_endTime->setText(OvTimeLine::formatTime(std::max(m_timeLine->duration() - t, 0), QLatin1Char(':')));
    // The labels draw themselves; the header itself shows the time only as
    // the progress band of a collapsed row.
    if (isCollapsed())
        m_header->update();
}

void OvTimeProgramWidget::updatePointer() { m_pointer->update(); }

void OvTimeProgramWidget::setCloseVisible(bool visible) { button(QStringLiteral("close"))->setVisible(visible); }

void OvTimeProgramWidget::setLayerListVisible(bool visible) { m_layerList->setVisible(visible); }

void OvTimeProgramWidget::setNameHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    m_name->setStyleSheet(QStringLiteral("color: %1; background: transparent; font-size: 14px; font-weight: normal;")
                              .arg(highlighted ? QStringLiteral("#2687fe") : QStringLiteral("#ffffff")));
}

void OvTimeProgramWidget::updateMainLayout()
{
    if (!m_program->isMain() || !m_listItem || !m_listItem->listWidget())
        return;
    QListWidget *list = m_listItem->listWidget();
    const bool alone = list->count() <= 1;
    button(QStringLiteral("extend"))->setVisible(!alone);
    m_bottomLine->setVisible(!alone && !m_body->isHidden());
    if (alone) {
        m_listItem->setSizeHint(QSize(100, list->height()));
        button(QStringLiteral("extend"))->setChecked(false);
        if (m_body->isHidden())
            expand();
        if (!m_mainFollowsList)
            list->installEventFilter(this);
        m_mainFollowsList = true;
    } else if (m_mainFollowsList) {
        list->removeEventFilter(this);
        m_mainFollowsList = false;
    }
}

void OvTimeProgramWidget::applySplitRatio()
{
    const int h = std::max(m_centre->height() - m_splitter->height(), 0);
    const int layers = int(h * m_splitRatio);
    m_layerList->setFixedHeight(layers);
    m_effectArea->setFixedHeight(h - layers);
}

void OvTimeProgramWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applySplitRatio();
}

void OvTimeProgramWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateOutButton();
}

void OvTimeProgramWidget::updateOutButton()
{
    // Popping out floats the row over the free layout; without one the
    // button is off and says why.
    OvUILIB::OvToolButton *out = button(QStringLiteral("out"));
    const bool canFloat = m_popOut || popOutHost();
    out->setEnabled(canFloat);
    out->setToolTip(!canFloat ? tr("弹出需要自由布局") : m_popOut ? tr("收回") : tr("弹出"));
}

bool OvTimeProgramWidget::isCollapsed() const { return m_body->isHidden(); }

void OvTimeProgramWidget::collapse()
{
    m_savedHeight = m_listItem ? m_listItem->sizeHint().height() : height();
    m_body->hide();
    m_bottomLine->hide();
    if (m_listItem)
        m_listItem->setSizeHint(QSize(100, headerHeight + 1));
    layout()->setContentsMargins(0, 0, 0, 1);
    m_header->update();
}

void OvTimeProgramWidget::expand()
{
    m_body->show();
    m_bottomLine->setVisible(!m_mainFollowsList);
    if (m_listItem)
        m_listItem->setSizeHint(QSize(100, m_savedHeight));
    layout()->setContentsMargins(0, 0, 0, 0);
    m_header->update();
    applySplitRatio();
}

bool OvTimeProgramWidget::isPoppedOut() const { return !m_popOut.isNull(); }

OvFreeLayoutItem *OvTimeProgramWidget::popOutWindow() const { return m_popOut; }

QWidget *OvTimeProgramWidget::popOutHost() const
{
    auto *layout = nearestAncestor<OvFreeLayoutWidget>(this);
    return layout ? layout->parentWidget() : nullptr;
}

void OvTimeProgramWidget::on_out_clicked()
{
    OvUILIB::OvToolButton *out = button(QStringLiteral("out"));
    if (m_program->isMain())
        return;
    if (m_popOut) {
        takeBack();
        return;
    }
    if (!popOutHost()) {
        // Without the free layout there is nowhere to float the row.
        out->setChecked(false);
        out->setEnabled(false);
        out->setToolTip(tr("弹出需要自由布局"));
        return;
    }
    popOut();
}

void OvTimeProgramWidget::popOut()
{
    QWidget *host = popOutHost();
    OvUILIB::OvToolButton *extend = button(QStringLiteral("extend"));
    QSize size = this->size();
    if (m_body->isHidden()) {
        size = QSize(width(), m_savedHeight);
        extend->setChecked(false);
        expand();
    }
    button(QStringLiteral("out"))->setToolTip(tr("收回"));
    button(QStringLiteral("out"))->setChecked(true);
    m_popOut = new OvFreeLayoutItem(tr("时间轴-%1").arg(m_program->name()), this, host);
    m_popOut->setObjectName(QStringLiteral("__out_timeLine"));
    // The stage's render windows are X windows of their own, drawn over any
    // widget of the page: the floating row is a tool window above the page.
    m_popOut->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    const QPoint topLeft = host->rect().center() - QPoint(size.width() / 2, size.height() / 2) - QPoint(3, 26);
    m_popOut->setGeometry(QRect(host->mapToGlobal(topLeft), QSize(size.width() + 6, size.height() + 29)));
    m_popOut->setVisible1(true);
    m_popOut->raise();
    show();
    m_bottomLine->hide();
    extend->hide();
    if (m_listItem)
        m_listItem->setHidden(true);
}

void OvTimeProgramWidget::takeBack()
{
    button(QStringLiteral("out"))->setToolTip(tr("弹出"));
    button(QStringLiteral("out"))->setChecked(false);
    QListWidget *list = m_listItem ? m_listItem->listWidget() : nullptr;
    QWidget *shell = list ? list->itemWidget(m_listItem) : nullptr;
    if (shell && shell->layout()) {
        setParent(shell);
        shell->layout()->addWidget(this);
    }
    show();
    if (m_popOut)
        m_popOut->deleteLater();
    m_popOut = nullptr;
    if (m_listItem)
        m_listItem->setHidden(false);
    button(QStringLiteral("extend"))->show();
    m_bottomLine->show();
    updateMainLayout();
}

QList<QObject *> OvTimeProgramWidget::columnWidgets() const
{
    QList<QObject *> found;
    if (auto *panel = nearestAncestor<OvTimeLineWidget>(this))
        found += panel->findChildren<QObject *>();
    else
        found += findChildren<QObject *>();
    if (QWidget *host = popOutHost()) {
        for (QObject *child : host->children()) {
            if (child->objectName() == QLatin1String("__out_timeLine"))
                found += child->findChildren<QObject *>();
        }
    }
    if (m_popOut)
        found += m_popOut->findChildren<QObject *>();
    return found;
}

void OvTimeProgramWidget::applyTimeLineWidth(QObject *object, int width)
{
    if (auto *row = qobject_cast<OvRenderWidget *>(object))
        row->setHeaderWidth(width - 2);
    if (object->objectName() == QLatin1String("__dragLine"))
        static_cast<QWidget *>(object)->move(width - 2, 0);
    if (object->property("__time_left").toBool())
        static_cast<QWidget *>(object)->setFixedWidth(width);
    auto *mask = qobject_cast<OvMaskWidget *>(object);
    if (mask && mask->property("__mark").toBool()) {
        QMargins margins = mask->margins();
        margins.setLeft(width);
        mask->setMargins(margins);
    }
}

void OvTimeProgramWidget::previewTimeLineWidth(int width)
{
    // The line under the mouse stays where the drag began: its own drag
    // measures from there.
    for (QObject *object : columnWidgets()) {
        if (object->objectName() != QLatin1String("__dragLine"))
            applyTimeLineWidth(object, width);
    }
}

void OvTimeProgramWidget::adjustTimeLineWidth(int delta)
{
    const int width = std::clamp(OvRenderWidget::columnWidth() + delta, int(OvRenderWidget::minColumnWidth),
                                 int(OvRenderWidget::maxColumnWidth));
    OvRenderWidget::storeColumnWidth(width);
    for (QObject *object : columnWidgets())
        applyTimeLineWidth(object, width);
}
