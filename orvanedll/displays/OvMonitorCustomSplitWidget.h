#pragma once
// The body of the editor's custom split dialog: how many rows and columns
// of screens to cut an output into.
#include <QWidget>

class QLabel;
class QSpinBox;

class OvMonitorCustomSplitWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OvMonitorCustomSplitWidget(QWidget *parent = nullptr);

    int rows() const;
    int columns() const;

    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QSpinBox *spinBox_row = nullptr;
    QSpinBox *spinBox_col = nullptr;

private:
    void setupUi();
    void retranslateUi();
};
