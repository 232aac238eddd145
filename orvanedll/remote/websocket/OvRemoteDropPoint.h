#pragma once
// Where a remote drop lands. The client gives a point as two ratios of the
// 640 x 360 frame it shows; the frame is scaled by the larger of the two
// factors so that it covers the whole editor widget (or visible canvas
// area), cut off on one side when the proportions differ. Single precision,
// as the editor computes its own points. A side that is not positive gives
// no point.
#include <QPointF>
#include <QSizeF>

struct PointRect;

class OvRemoteDropPoint
{
public:
    static constexpr float frameWidth = 640.0f;
    static constexpr float frameHeight = 360.0f;

    // Pixels of the canvas editor widget of this size.
    static bool widgetPoint(const QSizeF &widget, double xRatio, double yRatio, QPointF *point);
    // Canvas units inside the editor's visible area.
    static bool canvasPoint(const PointRect &visible, double xRatio, double yRatio, QPointF *point);

private:
    static float scaleFor(float width, float height);
};
