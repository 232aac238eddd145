#pragma once
// A time field for durations and offsets in 64-bit milliseconds, shown as
// "HH:mm:ss:zzz" with hours that go past 23: a time-of-day field wraps at
// 24 hours and would show and send a wrong value for a long medium or
// offset. The arrows and the wheel step by whole seconds; typing replaces
// the value when the field is left or Enter is pressed.
#include <QAbstractSpinBox>

class OvDurationEdit : public QAbstractSpinBox
{
    Q_OBJECT
public:
    explicit OvDurationEdit(QWidget *parent = nullptr);

    qint64 milliseconds() const { return m_value; }
    // Clamps into the range; emits valueChanged when the value changes.
    void setMilliseconds(qint64 value);
    void setRange(qint64 minimum, qint64 maximum);
    qint64 minimum() const { return m_minimum; }
    qint64 maximum() const { return m_maximum; }

    static QString textOf(qint64 milliseconds);
    // The milliseconds of "H:mm:ss:zzz" (any count of hour digits); -1 when
    // the text does not read so.
    static qint64 parse(const QString &text);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    // Wide enough for the longest value of the range.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void valueChanged(qint64 milliseconds);

protected:
    StepEnabled stepEnabled() const override;

private:
    void commitText();

    qint64 m_value = 0;
    qint64 m_minimum = 0;
    qint64 m_maximum = Q_INT64_C(359999999999); // 99,999 hours
};
