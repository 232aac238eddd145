#pragma once
// A combo box that leaves the mouse wheel to its parent: in a table's cell
// the wheel scrolls the table instead of changing the choice under the
// pointer.
#include <QComboBox>

class ComboBoxNoWheel : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBoxNoWheel(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
