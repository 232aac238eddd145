#include "features/audio/play/OvAudioPlayListView.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include <algorithm>

const char *const OvAudioPlayListView::rowsMimeType = "orvane/audioplay/viewitems";

namespace {
// Within this distance of an edge a drag scrolls the list.
constexpr int scrollMargin = 64;
} // namespace

OvAudioPlayListView::OvAudioPlayListView(QWidget *parent) : QListView(parent)
{
    setAcceptDrops(true);
    setDragEnabled(true);
    setDefaultDropAction(Qt::MoveAction);
    setDragDropMode(QAbstractItemView::DragDrop);
}

void OvAudioPlayListView::startDrag(Qt::DropActions)
{
    if (selectedIndexes().isEmpty())
        return;
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(rowsMimeType), QByteArray());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    drag->deleteLater();
}

void OvAudioPlayListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(rowsMimeType)))
        event->accept();
    else if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void OvAudioPlayListView::autoScroll(const QPoint &at)
{
    if (at.y() < scrollMargin) {
        const QModelIndex above = indexAt(at - QPoint(0, scrollMargin));
        above.isValid() ? scrollTo(above) : scrollToTop();
    } else if (at.y() > viewport()->height() - scrollMargin) {
        const QModelIndex below = indexAt(at + QPoint(0, scrollMargin));
        below.isValid() ? scrollTo(below) : scrollToBottom();
    }
}

void OvAudioPlayListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(rowsMimeType))) {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
        return;
    }
    event->accept();
    const QPoint at = event->pos();
    autoScroll(at);
    const QModelIndex index = indexAt(at);
    if (!index.isValid())
        return;
    const QRect rect = visualRect(index);
    if (at.y() < rect.center().y()) {
        m_line = QLine(rect.topLeft(), rect.topRight());
        m_dropRow = index.row();
    } else {
        m_line = QLine(rect.bottomLeft(), rect.bottomRight());
        m_dropRow = index.row() + 1;
    }
    viewport()->update();
}

void OvAudioPlayListView::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_line = QLine();
    viewport()->update();
    QListView::dragLeaveEvent(event);
}

void OvAudioPlayListView::dropEvent(QDropEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(rowsMimeType))) {
        const QModelIndexList selected = selectedIndexes();
        if (selected.isEmpty())
            return;
        m_line = QLine();
        viewport()->update();
        QList<int> rows;
        for (const QModelIndex &index : selected)
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        event->accept();
        emit itemOrderChanged(m_dropRow, rows);
        return;
    }
    if (!event->mimeData()->hasUrls())
        return;
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    event->acceptProposedAction();
    emit itemDropined(paths);
}

void OvAudioPlayListView::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    if (m_line.isNull())
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(QColor(238, 238, 238), 2, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(m_line);
}
