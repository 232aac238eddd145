#pragma once
// The time scale above a program row's layers: labelled ticks of the ruler's
// visible span. A press or drag with the left button moves the pointer.
#include <QPointer>
#include <QWidget>

class OvTimeLine;

class OvTimeLineHeader : public QWidget
{
    Q_OBJECT
public:
    explicit OvTimeLineHeader(QWidget *parent = nullptr);

    void setTimeLine(OvTimeLine *timeLine);
    OvTimeLine *timeLine() const { return m_timeLine; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintLabel(QPainter &painter, int x, int time);

    QPointer<OvTimeLine> m_timeLine;
};
