#pragma once
// Paints a brush under a widget before the widget paints itself, with an
// optional one-pixel frame. Install it on the widget (or its viewport) with
// QObject::installEventFilter; see OvRowBackground.h for row patterns.
#include <QBrush>
#include <QColor>
#include <QObject>

class QPainter;
class QRect;

class OvBrushBackgroundFilter : public QObject
{
    Q_OBJECT
public:
    OvBrushBackgroundFilter(const QBrush &brush, QObject *parent);

    void setFrameColour(const QColor &colour) { frameColour = colour; }
    // Rows of `height` alternating the two opaque colours from the widget's
    // top, painted as plain fills instead of the brush (the same pixels, at
    // a fraction of a patterned fill's cost).
    void setRowStripes(int height, const QColor &even, const QColor &odd);
    QColor frame() const { return frameColour; }
    const QBrush &backgroundBrush() const { return brush; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillStripes(QPainter &painter, const QRect &area) const;

    QColor frameColour = QColor(0, 0, 0, 0);
    int stripeHeight = 0;
    QColor stripeColours[2];
    QBrush brush;
};
