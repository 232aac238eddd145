#pragma once
// The drawing area of the mask editor: the cover picture's mask as the user
// sees it (a checker where the picture shows, the fill colour where it is
// covered) with the polygon's vertices as handles to drag, or, in mask-file
// mode, the chosen mask picture. The area works in widget pixels; what it
// hands out and takes in is in logical coordinates of a fixed size (1920 x
// 1080 unless set otherwise), scaled separately in x and y, so resizing the
// area keeps every vertex where it is logically.
//
// While a vertex is dragged the pointer is kept inside the area on screen
// (X11 only); the confinement ends on the release, and also when the area
// loses focus, is hidden or goes, so a lost release never traps the
// pointer. Main thread only.
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QSize>
#include <QVector>
#include <QWidget>

class OvShortCutHandler;

namespace MaskEffectEditWidget_ {

class RenderArea : public QWidget
{
    Q_OBJECT
public:
    static constexpr int handleSize = 10;
    static constexpr int dragDistance = 25;
    static constexpr int fewestPoints = 3;
    static constexpr int mostPoints = 40;
    static constexpr int defaultPointCount = 6;
    static constexpr int edgeInset = 6;

    explicit RenderArea(QWidget *parent = nullptr);
    ~RenderArea() override;

    // Takes the logical size and the polygon in its coordinates; a count
    // other than the area's regenerates first, so the current vertex clears.
    void setPoints(const QSize &logicalSize, const QVector<QPointF> &points);
    // The vertices in logical coordinates, in order.
    QVector<QPointF> points() const;
    // The vertices in widget pixels.
    const QVector<QPointF> &vertices() const { return m_vertices; }
    int pointNumber() const { return m_pointCount; }
    int currentPoint() const { return m_current; }
    QSize logicalSize() const { return m_logicalSize; }
    QPointF toLogical(const QPointF &widgetPoint) const;
    QPointF toWidget(const QPointF &logicalPoint) const;

    // Moves the current vertex to the widget position and announces it;
    // nothing without a current vertex.
    void moveCurrentPoint(const QPointF &widgetPoint);

    bool isReversed() const { return m_reversed; }
    QColor fillColor() const { return m_fillColor; }
    Qt::FillRule fillRule() const { return m_clipPath.fillRule(); }
    bool isMaskFileMode() const { return m_maskFileMode; }
    void setMaskFileMode(bool on) { m_maskFileMode = on; }
    void setMaskImage(const QImage &mask);
    const QImage &maskImage() const { return m_maskImage; }
    bool isDragging() const { return m_dragging; }
    bool isPointerConfined() const { return m_pointerConfined; }
    OvShortCutHandler *shortcuts() const { return m_shortcuts; }

public slots:
    void setFillRule(Qt::FillRule rule);
    void setFillColor(const QColor &colour);
    void setReversed(bool reversed);
    void setBackgroundImage(const QPixmap &picture);
    // Clamped to 3..40; a new count regenerates the polygon.
    void setPointNumber(int count);
    // Kept only; nothing draws with them.
    void setPenWidth(int width) { m_penWidth = width; }
    void setPenColor(const QColor &colour) { m_penColor = colour; }
    void setRotationAngle(int degrees) { m_rotation = degrees; }

signals:
    void clicked();
    void currentPointChanged(int index);
    void currentPointPosChanged(const QPointF &widgetPoint);
    void pointRemoved();
    // A drag of a vertex ended with the release.
    void dragFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void regeneratePoints();
    void updateTransforms();
    void remapPoints();
    void removeCurrentPoint();
    int vertexAt(const QPointF &position) const;
    void paintPolygon(QPainter &painter) const;
    void paintHandles(QPainter &painter) const;
    void confinePointer();
    void releasePointer();

    QColor m_fillColor = Qt::black;
    bool m_reversed = false;
    int m_pointCount = defaultPointCount;
    QVector<QPointF> m_vertices;
    int m_current = -1;
    QSize m_logicalSize{1920, 1080};
    float m_toLogicalX = 1.0f;
    float m_toLogicalY = 1.0f;
    QPainterPath m_clipPath;
    QImage m_checker;
    QPixmap m_background;
    QImage m_maskImage;
    bool m_maskFileMode = false;
    QPointF m_pressPosition;
    bool m_dragging = false;
    bool m_pointerConfined = false;
    OvShortCutHandler *m_shortcuts = nullptr;
    int m_penWidth = 1;
    QColor m_penColor = Qt::green;
    int m_rotation = 0;
};

} // namespace MaskEffectEditWidget_
