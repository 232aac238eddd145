#pragma once
// Turns the first output a little at every call of its slot: a turn of 0.2
// degrees more each time, which the output's rectangle keeps in whole
// degrees (so one degree every fifth call). The output's record takes the
// rectangle's area, side lengths and angle, and bus message 1203 (an output
// changed) is posted with the output. Nothing happens without an output or
// when the output has no rectangle. A tool to watch outputs turn; drive it
// with a timer.
#include <QObject>

class OvRotationRenderRect : public QObject
{
    Q_OBJECT
public:
    static constexpr int outputChangedMessage = 1203;
    static constexpr float step = 0.2f;

    using QObject::QObject;

    float angle() const { return m_angle; }

public slots:
    void onRotation();

private:
    float m_angle = 0;
};
