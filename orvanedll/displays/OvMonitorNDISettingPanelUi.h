#pragma once
// The widget set of the NDI and Spout send panel: the caption and the table
// of outputs in its frame.
class QFrame;
class QLabel;
class QTableWidget;
class QVBoxLayout;
class QWidget;

class OvMonitorNDISettingPanelUi
{
public:
    void setupUi(QWidget *panel);
    void retranslateUi(QWidget *panel);

    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QFrame *frame = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QTableWidget *tableWidget = nullptr;
};
