#pragma once
// A picture viewer: wheel zoom about the mouse position, panning by dragging,
// an overview map in the lower right corner while zoomed in, and a
// checkerboard behind transparent pictures. Pictures come from a closure.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>

class OvImageViewer : public QWidget
{
    Q_OBJECT
public:
    using ImageSource = std::function<QImage()>;
    using RectPainter = std::function<void(QPainter &, const QRect &)>;

    explicit OvImageViewer(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    void setImageSource(ImageSource source);
    void setBackgroundPainter(RectPainter painter) { backgroundPainter = std::move(painter); }
    void setUnderlayPainter(RectPainter painter) { underlayPainter = std::move(painter); }
    void setOverviewVisible(bool visible);
    void fitToWindow();

    // State, in picture coordinates (origin at the picture's centre).
    QRect baseWindowRect() const { return baseWindow; }
    QRect visibleWindow() const;
    double zoom() const { return zoomExponent; }
    QPoint viewCentre() const { return centre; }
    QRect overviewRect() const;
    bool isOverviewShown() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage currentImage() const;
    QPoint pictureAt(const QPoint &widgetPos) const;
    void keepInside();

    ImageSource imageSource;
    QPoint lastMousePos;
    qint32 dragMode = 0;
    RectPainter backgroundPainter;
    RectPainter underlayPainter;
    QRect baseWindow;
    double zoomExponent = 0;
    QPoint centre;
    double minZoomExponent = -4.0;
    double maxZoomExponent = 4.0;
    qint32 interactionFlags = 3;
    QColor overviewFill = QColor(0, 0, 0, 128);
    qint32 overviewSize = 200;
    bool overviewVisible = true;
};
