#include "remote/panels/OvStatusLabel.h"

#include "remote/panels/OvStatusWords.h"

#include <QPainter>

OvStatusLabel::OvStatusLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent), colour(OvStatusWords::levelColour(QString::fromLatin1(OvStatusWords::normal)))
{
}

bool OvStatusLabel::setLevel(const QString &level)
{
    if (property("dataStatus").toString() == level)
        return false;
    setProperty("dataStatus", level);
    colour = OvStatusWords::levelColour(level);
    update();
    return true;
}

void OvStatusLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(colour);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    painter.drawText(area, int(alignment()) | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}
