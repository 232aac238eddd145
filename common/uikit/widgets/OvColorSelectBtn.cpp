#include "widgets/OvColorSelectBtn.h"

#include "style/OvUikitResources.h"

#include <QMouseEvent>
#include <QPainter>

namespace OvUILIB {

OvColorSelectBtn::OvColorSelectBtn(QWidget *parent) : QPushButton(parent) {}

void OvColorSelectBtn::setStateImage(const QString &path, int count)
{
    if (path.isEmpty() || count <= 0) {
        update();
        return;
    }
    OvUikitResources::ensureLoaded();
    const QPixmap strip(path);
    frameWidth = strip.width() / count;
    frameHeight = strip.height();
    QRect cut(0, 0, frameWidth, frameHeight);
    if (count > 3) {
        disabled = strip.copy(cut);
        cut.translate(frameWidth, 0);
    }
    normal = strip.copy(cut);
    cut.translate(frameWidth, 0);
    hover = strip.copy(cut);
    cut.translate(frameWidth, 0);
    pressed = strip.copy(cut);
    fitFrameRect();
    update();
}

void OvColorSelectBtn::setColor(const QColor &c)
{
    colour = c;
    update();
}

void OvColorSelectBtn::fitFrameRect()
{
    const int w = width();
    const int h = height();
    frameWidth = normal.width();
    frameHeight = normal.height();
    if ((w < frameWidth || h < frameHeight) && frameWidth > 0 && frameHeight > 0) {
        const float s = qMin(float(w) / float(frameWidth), float(h) / float(frameHeight));
        frameWidth = int(frameWidth * s);
        frameHeight = int(frameHeight * s);
    }
    drawRect = rect().adjusted((w - frameWidth) / 2, (h - frameHeight) / 2, (w - frameWidth) / -2,
                               (h - frameHeight) / -2);
    update();
}

void OvColorSelectBtn::setStateIfUnlocked(int s)
{
    if (buttonState == Locked)
        return;
    buttonState = s;
    update();
}

void OvColorSelectBtn::enterEvent(QEvent *event)
{
    setStateIfUnlocked(Hovered);
    QPushButton::enterEvent(event);
}

void OvColorSelectBtn::leaveEvent(QEvent *event)
{
    setStateIfUnlocked(Normal);
    QPushButton::leaveEvent(event);
}

void OvColorSelectBtn::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setStateIfUnlocked(Pressed);
    QPushButton::mousePressEvent(event);
}

void OvColorSelectBtn::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setStateIfUnlocked(Hovered);
    QPushButton::mouseReleaseEvent(event);
}

void OvColorSelectBtn::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    if (buttonState != Locked && isEnabled()) {
        const QPixmap &picture = buttonState == Hovered   ? hover
                                 : buttonState == Pressed ? pressed
                                                          : normal;
        p.drawPixmap(drawRect, picture);
    } else if (disabled.width() > 0) {
        p.drawPixmap(drawRect, disabled);
    }
    QRectF bar(2, 17, 21, 3);
    for (int i = 1, x = 6; bar.width() > x; x = 4 * ++i + 2) {
        p.setPen(Qt::gray);
        p.drawRect(bar);
        const int top = int(bar.top());
        p.drawLine(x, top, x, top + 2);
    }
    p.fillRect(bar.adjusted(1, 1, 0, 0), colour);
    event->ignore();
}

void OvColorSelectBtn::resizeEvent(QResizeEvent *event)
{
    fitFrameRect();
    QPushButton::resizeEvent(event);
}

}
