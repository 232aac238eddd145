#pragma once
// A line edit that tells its owner when it gains and loses the focus, before
// the line edit itself reacts (the owner may still read the old state).
#include <QLineEdit>

class OvLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit OvLineEdit(QWidget *parent = nullptr);

signals:
    void focusIn();
    void focusOut();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
