#pragma once
// A horizontal slider with a lower and an upper handle that select a range.
#include <QRect>
#include <QWidget>

namespace OvUILIB {

class OvDoubleSlider : public QWidget
{
    Q_OBJECT
public:
    explicit OvDoubleSlider(QWidget *parent = nullptr);

    void setRange(float minimum, float maximum);
    float lowerValue() const { return lower; }
    float upperValue() const { return upper; }
    int activeHandleIndex() const { return activeHandle; }
    QRect lowerHandle() const { return lowerHandleRect; }
    QRect upperHandle() const { return upperHandleRect; }

signals:
    void minValueChanged(int value);
    void maxValueChanged(int value);

public slots:
    void setLabel(const QString &label);
    void setMinValue(float value);
    void setMaxValue(float value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    float minimum = 0;
    float maximum = 99;
    float step = 0.1f;
    float lower = 0;
    float upper = 99;
    QRect lowerHandleRect;
    QRect upperHandleRect;
    int activeHandle = 2;  // 0 lower, 1 upper, 2 none
    QString label;
};

}
