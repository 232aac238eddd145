#include "ui/programeditor/OvHostDragSource.h"

#include "ui/medialibrary/OvMediaDragFormat.h"

#include "media/OvMediaItemBase.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

OvHostDragSource::OvHostDragSource(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("hostDragSource"));
    setFixedSize(120, 80);
}

void OvHostDragSource::setMedia(OvMediaItemBase *media)
{
    m_media = media;
    update();
}

void OvHostDragSource::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressedAt = event->pos();
}

void OvHostDragSource::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !m_media
        || (event->pos() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return;
    m_pressed = false;
    ++m_drags;
    OvMediaDragFormat::startDrag(this, {m_media.data()}, OvMediaDragFormat::Source::Tile);
}

void OvHostDragSource::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = false;
}

void OvHostDragSource::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x2d, 0x6c, 0xdf));
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, m_media ? m_media->name() : QString());
}
