#pragma once
// Row backgrounds for list and table widgets: a small tile repeated down the
// widget from its top edge, so one fill paints every row whatever their
// number. Install the returned filter on the widget or its viewport.
#include <QColor>
#include <QPair>

class QObject;
class OvBrushBackgroundFilter;

// Rows alternating "#2a2a2b" and "#3c3d41"; no frame.
OvBrushBackgroundFilter *createRowStripeFilter(int rowHeight, QObject *target);
// Rows alternating the two colours (first for even rows), framed in `frame`.
OvBrushBackgroundFilter *createRowStripeFilter(int rowHeight, const QPair<QColor, QColor> &colours,
                                               const QColor &frame, QObject *target);
// Rows of one colour separated by one-pixel lines, framed in the line colour.
OvBrushBackgroundFilter *createRowLineFilter(int rowHeight, const QColor &rowColour,
                                             const QColor &lineColour, QObject *target);
