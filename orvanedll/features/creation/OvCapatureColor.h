#pragma once
// The pipette over one screen: an all but invisible window placed over the
// rectangle its caller gives, showing the cross until the pointer first
// moves over it and the pipette from then on. The first click reports the
// colour of the screen at the pipette's tip (10 pixels left of and 10 below
// the click) and deletes the window; Escape hides it without a report. The
// colour is read from the one pixel once the window is off the screen, so
// the window never shows in it and no whole screen is copied.
#include <QDialog>
#include <QPointer>

#include <QScreen>

class OvCapatureColor : public QDialog
{
    Q_OBJECT
public:
    explicit OvCapatureColor(QWidget *parent = nullptr);

    // Covers the rectangle (desktop coordinates) of the screen and shows.
    void startCapture(const QRect &area, QScreen *screen);
    QScreen *targetScreen() const { return m_screen; }
    // Where a press at `press` samples: the pipette's tip, kept inside the
    // captured area (both in desktop coordinates), so a press near the left
    // or bottom edge reads the edge's pixel and not a neighbouring screen's.
    static QPoint samplePoint(const QPoint &press, const QRect &area);

signals:
    // The picked colour as #rrggbb; not sent when the screen cannot be read.
    void curPointColor(QString name);

public slots:
    void reject() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPointer<QScreen> m_screen;
};
