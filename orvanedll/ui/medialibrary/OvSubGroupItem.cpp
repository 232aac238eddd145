#include "ui/medialibrary/OvSubGroupItem.h"

#include <QDragEnterEvent>

OvSubGroupItem::OvSubGroupItem(const QString &name, QWidget *parent) : QLabel(name, parent)
{
    setAcceptDrops(true);
    setAlignment(Qt::AlignCenter);
    applyLook();
}

void OvSubGroupItem::setHighlighted(bool on)
{
    if (m_highlighted == on)
        return;
    m_highlighted = on;
    applyLook();
    update();
}

void OvSubGroupItem::applyLook()
{
    setStyleSheet(m_highlighted ? QStringLiteral("background:#255085;color:#ffffff;")
                                : QStringLiteral("background:transparent;color:rgb(124, 128, 140);"));
}

void OvSubGroupItem::dragEnterEvent(QDragEnterEvent *event)
{
    emit dragEntered(text());
    QLabel::dragEnterEvent(event);
}
