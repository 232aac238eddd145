#pragma once
// The time pointer drawn over a program row: a vertical line with a head at
// the ruler's pointer time, yellow while edits move it (TimeLineFollow),
// green otherwise. It ignores the mouse.
#include "maskwidget/OvMaskWidget.h"

#include <QColor>
#include <QPointer>

class OvTimeLine;

class OvTimePointer : public OvMaskWidget
{
    Q_OBJECT
public:
    static inline const QColor followColor{255, 212, 60};
    static inline const QColor freeColor{58, 253, 209};

    OvTimePointer(OvTimeLine *timeLine, const QMargins &margins, QWidget *parent);

    int pointerX() const { return m_x; }
    QColor color() const { return m_color; }
    // The menu's follow switch reaches every pointer through this.
    Q_INVOKABLE void setFollow(bool follow);

private:
    // Half the width of the head, with its smoothed edge.
    static constexpr int headHalfWidth = 9;

    void follow();
    QRect strip(int x) const;
    void paintPointer(QPainter &painter) const;

    QPointer<OvTimeLine> m_timeLine;
    int m_x = 0;
    QColor m_color;
};
