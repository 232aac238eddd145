#pragma once
// Paints a brush under a widget before the widget paints itself, with an
// optional one-pixel frame. Install it on the widget (or its viewport) with
// QObject::installEventFilter; see OvRowBackground.h for row patterns.
#include <QBrush>
#include <QColor>
#include <QObject>

class OvBrushBackgroundFilter : public QObject
{
    Q_OBJECT
public:
    OvBrushBackgroundFilter(const QBrush &brush, QObject *parent);

    void setFrameColour(const QColor &colour) { frameColour = colour; }
    QColor frame() const { return frameColour; }
    const QBrush &backgroundBrush() const { return brush; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QColor frameColour = QColor(0, 0, 0, 0);
    QBrush brush;
};
