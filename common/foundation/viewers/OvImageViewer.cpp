#include "viewers/OvImageViewer.h"

#include "widgetart/OvWidgetArt.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {
QRect centredOn(const QSize &size)
{
    return QRect(QPoint(-size.width() / 2, -size.height() / 2), size);
}
}

OvImageViewer::OvImageViewer(QWidget *parent) : QWidget(parent)
{
    backgroundPainter = [](QPainter &painter, const QRect &rect) {
        static const QPixmap tile = [] {
            OvWidgetArt::ensureLoaded();
            return QPixmap(QStringLiteral(":/public/Resources/public/trans_background.png"));
        }();
        painter.fillRect(rect, QBrush(tile));
    };
}

QImage OvImageViewer::currentImage() const
{
    return imageSource ? imageSource() : QImage();
}

void OvImageViewer::setImage(const QImage &image)
{
    imageSource = [image] { return image; };
    fitToWindow();
}

void OvImageViewer::setImageSource(ImageSource source)
{
    imageSource = std::move(source);
    fitToWindow();
}

void OvImageViewer::setOverviewVisible(bool visible)
{
    overviewVisible = visible;
    update();
}

void OvImageViewer::fitToWindow()
{
    const QImage image = currentImage();
    if (image.isNull()) {
        update();
        return;
    }
    const int ww = width(), wh = height(), iw = image.width(), ih = image.height();
    if (ww >= iw && wh >= ih) {
        baseWindow = centredOn(size());
    } else if (qint64(wh) * iw < qint64(ih) * ww) {
        baseWindow = centredOn(QSize(wh > 0 ? int(qint64(ih) * ww / wh) : iw, ih));
    } else {
        baseWindow = centredOn(QSize(iw, ww > 0 ? int(qint64(wh) * iw / ww) : ih));
    }
    centre = QPoint(0, 0);
    zoomExponent = 0;
    update();
}

QRect OvImageViewer::visibleWindow() const
{
    const double z = std::pow(2.0, zoomExponent);
    const double w = baseWindow.width() * z, h = baseWindow.height() * z;
    return QRect(centre - QPoint(int(w * 0.5), int(h * 0.5)), QSize(int(w), int(h)));
}

QRect OvImageViewer::overviewRect() const
{
    const int W = width(), H = height(), S = overviewSize;
    if (W <= 0 || H <= 0)
        return QRect();
    const QSize box = H < W ? QSize(W * S / H, S) : QSize(S, H * S / W);
    return QRect(QPoint(W - box.width(), H - box.height()), box);
}

bool OvImageViewer::isOverviewShown() const
{
    return overviewVisible && zoomExponent < -0.01;
}

QPoint OvImageViewer::pictureAt(const QPoint &pos) const
{
    const QRect view = visibleWindow();
    const double ratio = width() > 0 ? double(view.width()) / width() : 0;
    return view.topLeft() + QPoint(int(std::lround(pos.x() * ratio)), int(std::lround(pos.y() * ratio)));
}

void OvImageViewer::keepInside()
{
    if (zoomExponent >= 0)
        return;
    const QRect view = visibleWindow();
    const int vw = view.width(), vh = view.height();
    centre.setX(qMin(qMax(centre.x(), baseWindow.left() + vw / 2), baseWindow.right() - vw / 2));
    centre.setY(qMin(qMax(centre.y(), baseWindow.top() + vh / 2), baseWindow.bottom() - vh / 2));
}

void OvImageViewer::wheelEvent(QWheelEvent *event)
{
    if (!(interactionFlags & 0x1))
        return;
    const int steps = event->angleDelta().y() / 120;
    const QPoint mouse = event->position().toPoint();
    const QPoint before = pictureAt(mouse);
    zoomExponent = qBound(minZoomExponent, zoomExponent - steps * 0.2, maxZoomExponent);
    if (zoomExponent >= 0) {
        centre = QPoint(0, 0);
    } else {
        centre += before - pictureAt(mouse);
        keepInside();
    }
    update();
}

void OvImageViewer::mousePressEvent(QMouseEvent *event)
{
    if (!(interactionFlags & 0x2))
        return;
    lastMousePos = event->pos();
    const QRect overview = overviewRect();
    dragMode = isOverviewShown() && overview.contains(event->pos()) ? 1 : 2;
    if (dragMode == 1 && overview.width() > 0) {
        const QPoint d = event->pos() - overview.topLeft();
        const double ratio = double(baseWindow.width()) / overview.width();
        centre = baseWindow.topLeft() + QPoint(int(std::lround(d.x() * ratio)), int(std::lround(d.y() * ratio)));
        keepInside();
        update();
    }
}

void OvImageViewer::mouseMoveEvent(QMouseEvent *event)
{
    if (!(interactionFlags & 0x2) || zoomExponent >= 0 || !(event->buttons() & Qt::LeftButton) || dragMode == 0)
        return;
    const QPoint m = event->pos() - lastMousePos;
    if (dragMode == 2) {
        const double ratio = width() > 0 ? double(visibleWindow().width()) / width() : 0;
        centre -= QPoint(int(std::lround(m.x() * ratio)), int(std::lround(m.y() * ratio)));
    } else {
        const QRect overview = overviewRect();
        const double ratio = overview.width() > 0 ? double(baseWindow.width()) / overview.width() : 0;
        centre += QPoint(int(std::lround(m.x() * ratio)), int(std::lround(m.y() * ratio)));
    }
    keepInside();
    update();
    lastMousePos = event->pos();
}

void OvImageViewer::mouseReleaseEvent(QMouseEvent *)
{
    dragMode = 0;
}

void OvImageViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToWindow();
}

void OvImageViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage image = currentImage();
    const QRect pictureRect = centredOn(image.size());
    if (backgroundPainter)
        backgroundPainter(painter, painter.viewport());
    if (baseWindow.isEmpty())
        return;
    painter.setViewport(rect());
    painter.setWindow(visibleWindow());
    if (underlayPainter)
        underlayPainter(painter, pictureRect);
    painter.drawImage(pictureRect, image);
    if (zoomExponent + 0.01 < 0 && overviewVisible) {
        painter.save();
        painter.setViewport(overviewRect());
        painter.setWindow(baseWindow);
        painter.fillRect(baseWindow, overviewFill);
        painter.translate(baseWindow.center());
        painter.drawImage(pictureRect, image);
        painter.fillRect(visibleWindow(), QColor(0, 255, 0, 128));
        painter.restore();
    }
}
