#pragma once
// The value button of the click-to-play settings: a number field between a
// minus and a plus button, with an optional name label, unit suffix, range
// and input pattern. A value outside the range is not reported, and the
// button that would move further out is disabled.
#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

class OvDemandDataHandleButton : public QFrame
{
    Q_OBJECT
public:
    explicit OvDemandDataHandleButton(QWidget *parent = nullptr);

    void setTitle(const QString &text);
    void setRange(int minimum, int maximum);
    void setValidatorPattern(const QString &pattern);
    void setSuffix(const QString &suffix);
    void setValue(int value);
    QString stripSuffix(const QString &text) const;

    QLabel *nameLabel() const { return m_name; }
    QLineEdit *field() const { return m_field; }
    QPushButton *reduceButton() const { return m_reduce; }
    QPushButton *increaseButton() const { return m_increase; }

signals:
    void sigValueChanged(int value);

private:
    int valueOf(const QString &text) const;
    void step(int by);
    void onTextChanged(const QString &text);
    void onEditingFinished();

    QLabel *m_name;
    QPushButton *m_reduce;
    QLineEdit *m_field;
    QPushButton *m_increase;
    QString m_suffix;
    bool m_rangeSet = false;
    int m_minimum = 0;
    int m_maximum = 0;
};
