#include "kit/OvCardInOutPortControl.h"

#include "widgetart/OvWidgetArt.h"

#include <QMouseEvent>
#include <QPainter>

namespace OvUILIB {

OvCardInOutPortControl::OvCardInOutPortControl(QWidget *parent) : QPushButton(parent)
{
    OvWidgetArt::ensureLoaded();
    if (picture.load(QStringLiteral(":/OvComboBoxButton/Resources/OvComboBoxButton/btn_w6_inoutput.png"))) {
        cutVariants();
        buildFrames(false);
    }
}

void OvCardInOutPortControl::cutVariants()
{
    const int columnWidth = picture.width() / variantCount;
    for (int i = 0; i < 4; ++i)
        variants[i] = i < variantCount ? picture.copy(i * columnWidth, 0, columnWidth, picture.height()) : QImage();
}

void OvCardInOutPortControl::buildFrames(bool selectedLook)
{
    const QImage &source = variants[selectedLook ? 2 : qBound(0, variant, 3)];
    const int frameWidth = variants[0].width() / 4;
    const int frameHeight = variants[0].height();
    for (int i = 0; i < 4; ++i)
        frames[i] = source.isNull() ? QImage() : source.copy(i * frameWidth, 0, frameWidth, frameHeight);
    frameRect = QRect(0, 0, frameWidth, frameHeight);
    update();
}

void OvCardInOutPortControl::setPicture(const QString &path, int count)
{
    variantCount = qBound(1, count, 4);
    QImage loaded;
    if (loaded.load(path)) {
        picture = loaded;
        cutVariants();
    }
    buildFrames(false);
}

void OvCardInOutPortControl::setSelected(bool on)
{
    selected = on;
    buildFrames(on);
    update();
}

void OvCardInOutPortControl::clearSelected()
{
    selected = false;
    buildFrames(false);
}

void OvCardInOutPortControl::setVariant(int value)
{
    variant = value;
    state = 0;
    selected = false;
    buildFrames(false);
}

QImage OvCardInOutPortControl::currentFrame() const
{
    switch (state) {
    case 0: return frames[3];
    case 1: return frames[1];
    case 2: return frames[2];
    case 3: return frames[0];
    default: return QImage();
    }
}

void OvCardInOutPortControl::setState(int next)
{
    if (state == 3)
        return;
    state = next;
    update();
}

void OvCardInOutPortControl::enterEvent(QEvent *)
{
    if (state != 3) {
        setState(1);
        setCursor(Qt::ArrowCursor);
    }
}

void OvCardInOutPortControl::leaveEvent(QEvent *)
{
    setState(0);
}

void OvCardInOutPortControl::focusOutEvent(QFocusEvent *event)
{
    setState(0);
    QPushButton::focusOutEvent(event);
}

void OvCardInOutPortControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setState(2);
    QPushButton::mousePressEvent(event);
}

void OvCardInOutPortControl::mouseMoveEvent(QMouseEvent *event)
{
    QPushButton::mouseMoveEvent(event);
}

void OvCardInOutPortControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && state != 3) {
        setState(1);
        if (rect().contains(event->pos()))
            emit onClicked(text().toInt(nullptr, 10));
    }
    QPushButton::mouseReleaseEvent(event);
}

void OvCardInOutPortControl::paintEvent(QPaintEvent *)
{
    const QImage frame = currentFrame();
    if (frame.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint((width() - frameRect.width()) / 2, (height() - frameRect.height()) / 2), frame);
}

}
