#include "effects/panels/OvMaskEffectRenderArea.h"

#include "screen/OvPointerGrab.h"
#include "shell/OvShortCutManager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace MaskEffectEditWidget_ {

namespace {

QImage checkerTile()
{
    QImage tile(32, 32, QImage::Format_RGB32);
    tile.fill(Qt::white);
    QPainter painter(&tile);
    painter.fillRect(0, 0, 16, 16, QColor(230, 230, 230));
    painter.fillRect(16, 16, 16, 16, QColor(230, 230, 230));
    return tile;
}

} // namespace

RenderArea::RenderArea(QWidget *parent) : QWidget(parent), m_checker(checkerTile())
{
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_clipPath.addRect(rect());
    if (OvShortCutManager *keys = OvShortCutManager::instance())
        m_shortcuts = keys->handlerFor(this);
    if (m_shortcuts)
        m_shortcuts->addShortcut(QStringLiteral("Delete"), QKeySequence(Qt::Key_Delete), [this] { removeCurrentPoint(); },
                                 false, true);
    updateTransforms();
    regeneratePoints();
}

RenderArea::~RenderArea()
{
    releasePointer();
}

void RenderArea::setPoints(const QSize &logicalSize, const QVector<QPointF> &points)
{
    if (logicalSize.isValid() && !logicalSize.isEmpty())
        m_logicalSize = logicalSize;
    updateTransforms();
    if (points.size() != m_pointCount) {
        m_pointCount = points.size();
        m_current = -1;
        regeneratePoints();
    }
    m_vertices.clear();
    for (const QPointF &point : points)
        m_vertices.append(toWidget(point));
    update();
}

QVector<QPointF> RenderArea::points() const
{
    QVector<QPointF> logical;
    logical.reserve(m_vertices.size());
    for (const QPointF &vertex : m_vertices)
        logical.append(toLogical(vertex));
    return logical;
}

QPointF RenderArea::toLogical(const QPointF &widgetPoint) const
{
    return {widgetPoint.x() * m_toLogicalX, widgetPoint.y() * m_toLogicalY};
}

QPointF RenderArea::toWidget(const QPointF &logicalPoint) const
{
    return {logicalPoint.x() / m_toLogicalX, logicalPoint.y() / m_toLogicalY};
}

void RenderArea::moveCurrentPoint(const QPointF &widgetPoint)
{
    if (m_current < 0 || m_current >= m_vertices.size())
        return;
    // A drag that goes past the area keeps the vertex on its edge: a point
    // outside the mask's space would be written to the record and drawn by
    // no station.
    const QPointF inside(qBound(0.0, widgetPoint.x(), qreal(width())), qBound(0.0, widgetPoint.y(), qreal(height())));
    m_vertices[m_current] = inside;
    update();
    emit currentPointPosChanged(inside);
}

void RenderArea::setMaskImage(const QImage &mask)
{
    m_maskImage = mask;
    update();
}

void RenderArea::setFillRule(Qt::FillRule rule)
{
    m_clipPath.setFillRule(rule);
    update();
}

void RenderArea::setFillColor(const QColor &colour)
{
    m_fillColor = colour;
    update();
}

void RenderArea::setReversed(bool reversed)
{
    m_reversed = reversed;
    update();
}

void RenderArea::setBackgroundImage(const QPixmap &picture)
{
    m_background = picture;
    update();
}

void RenderArea::setPointNumber(int count)
{
    count = qBound(fewestPoints, count, mostPoints);
    if (count == m_pointCount)
        return;
    m_pointCount = count;
    m_current = -1;
    regeneratePoints();
    update();
}

void RenderArea::regeneratePoints()
{
    m_vertices.clear();
    const int w = width();
    const int h = height();
    const int cx = w / 2;
    const int cy = h / 2;
    const int r = qMax(w / 2, h / 2);
    for (int k = 0; k < m_pointCount; ++k) {
        const double angle = qDegreesToRadians((k - 0.5) * 360.0 / m_pointCount);
        const double x = cx - r * std::sin(angle);
        const double y = cy + r * std::cos(angle);
        // Not qBound: an area narrower than the insets keeps the lower one.
        m_vertices.append(QPointF(qMax(double(edgeInset), qMin(x, double(w - edgeInset))),
                                  qMax(double(edgeInset), qMin(y, double(h - edgeInset)))));
    }
}

void RenderArea::updateTransforms()
{
    // An area not laid out yet maps one to one rather than dividing by 0.
    m_toLogicalX = width() > 0 ? float(m_logicalSize.width()) / float(width()) : 1.0f;
    m_toLogicalY = height() > 0 ? float(m_logicalSize.height()) / float(height()) : 1.0f;
}

void RenderArea::remapPoints()
{
    // points() still maps with the old size's transforms.
    const QVector<QPointF> logical = points();
    updateTransforms();
    m_vertices.clear();
    for (const QPointF &point : logical)
        m_vertices.append(toWidget(point));
}

void RenderArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const Qt::FillRule rule = m_clipPath.fillRule();
    m_clipPath = QPainterPath();
    m_clipPath.setFillRule(rule);
    m_clipPath.addRect(rect());
    remapPoints();
    update();
}

void RenderArea::removeCurrentPoint()
{
    if (m_current < 0 || m_current >= m_vertices.size() || m_vertices.size() <= fewestPoints)
        return;
    m_vertices.remove(m_current);
    m_pointCount = m_vertices.size();
    m_current = -1;
    update();
    emit pointRemoved();
}

int RenderArea::vertexAt(const QPointF &position) const
{
    for (int i = 0; i < m_vertices.size(); ++i)
        if (QLineF(m_vertices[i], position).length() < handleSize / 2.0)
            return i;
    return -1;
}

void RenderArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(m_clipPath);
    if (m_background.isNull())
        painter.fillRect(rect(), QBrush(m_checker));
    else
        painter.drawPixmap(rect(), m_background);
    if (m_maskFileMode) {
        if (!m_maskImage.isNull())
            painter.drawImage(rect(), m_maskImage);
        return;
    }
    paintPolygon(painter);
    paintHandles(painter);
}

void RenderArea::paintPolygon(QPainter &painter) const
{
    QPainterPath polygon;
    polygon.setFillRule(m_clipPath.fillRule());
    polygon.addPolygon(QPolygonF(m_vertices));
    polygon.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fillColor);
    // The covered part is painted: outside the shape, or inside reversed.
    painter.drawPath(m_reversed ? polygon : m_clipPath.subtracted(polygon));
}

void RenderArea::paintHandles(QPainter &painter) const
{
    painter.setPen(QColor(50, 100, 120, 200));
    painter.setBrush(QColor(200, 200, 210, 120));
    const double radius = handleSize / 2.0;
    for (const QPointF &vertex : m_vertices)
        painter.drawEllipse(vertex, radius, radius);
    if (m_current >= 0 && m_current < m_vertices.size()) {
        painter.setBrush(QColor(0, 255, 0));
        painter.drawEllipse(m_vertices[m_current], radius, radius);
    }
    QPen outline(QColor(0, 255, 0), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    outline.setCosmetic(true);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF(m_vertices));
}

void RenderArea::mousePressEvent(QMouseEvent *event)
{
    if (m_maskFileMode)
        return;
    m_dragging = false;
    m_current = vertexAt(event->localPos());
    emit currentPointChanged(m_current);
    if (m_current >= 0) {
        confinePointer();
        update();
    }
    m_pressPosition = event->localPos();
}

void RenderArea::mouseMoveEvent(QMouseEvent *event)
{
    if (m_maskFileMode)
        return;
    if (!m_dragging && (event->localPos() - m_pressPosition).manhattanLength() > dragDistance)
        m_dragging = true;
    if (m_dragging && m_current >= 0)
        moveCurrentPoint(event->localPos());
}

void RenderArea::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    releasePointer();
    if (m_maskFileMode)
        return;
    if (!m_dragging)
        emit clicked();
    else if (m_current >= 0)
        emit dragFinished();
    m_dragging = false;
}

void RenderArea::focusOutEvent(QFocusEvent *event)
{
    releasePointer();
    QWidget::focusOutEvent(event);
}

void RenderArea::hideEvent(QHideEvent *event)
{
    releasePointer();
    QWidget::hideEvent(event);
}

void RenderArea::confinePointer()
{
    QWindow *shown = window() ? window()->windowHandle() : nullptr;
    if (!shown)
        return;
    const qreal ratio = devicePixelRatioF();
    const QPoint topLeft = mapToGlobal(rect().topLeft());
    const QPoint bottomRight = mapToGlobal(rect().bottomRight()) + QPoint(2, 2);
    const QRect area(QPoint(qRound(topLeft.x() * ratio), qRound(topLeft.y() * ratio)),
                     QPoint(qRound(bottomRight.x() * ratio), qRound(bottomRight.y() * ratio)));
    m_pointerConfined = OvPointerGrab::confine(shown, area);
}

void RenderArea::releasePointer()
{
    // Only our own confinement: another editor's drag keeps its own.
    if (!m_pointerConfined)
        return;
    m_pointerConfined = false;
    OvPointerGrab::release();
}

} // namespace MaskEffectEditWidget_
