#pragma once
// The channel entry of the DMX mapping editor: 0 to 512, where 0 (no
// channel) shows as an empty box. A typed number takes effect on Enter or
// when the box loses focus, the step arrows at once.
#include <QSpinBox>

class OvDmxSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit OvDmxSpinBox(QWidget *parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;
};
