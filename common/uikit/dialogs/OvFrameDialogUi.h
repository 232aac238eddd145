#pragma once
// The widget set of the framed dialog: title bar, central area, the
// "不再提醒" strip and the button row.
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace OvUILIB {
class OvToolButton;
}

class OvFrameDialogUi
{
public:
    void setupUi(QWidget *frame);
    void retranslateUi(QWidget *frame);

    QVBoxLayout *verticalLayout = nullptr;
    QFrame *header = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label = nullptr;
    OvUILIB::OvToolButton *max = nullptr;
    OvUILIB::OvToolButton *close = nullptr;
    QFrame *centralFrame = nullptr;
    QHBoxLayout *centralLayout = nullptr;
    QFrame *notifyFrame = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    OvUILIB::OvToolButton *neverNotify = nullptr;
    QFrame *buttonGroup = nullptr;
};
