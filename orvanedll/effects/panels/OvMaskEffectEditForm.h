#pragma once
// The controls of the mask editor's form, owned by their Qt parents.
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;
namespace OvUILIB {
class OvToolButton;
}

namespace MaskEffectEditWidget_ {

struct OvMaskEffectEditForm
{
    QVBoxLayout *verticalLayout = nullptr;
    QFrame *frame_selectMaskFile = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLineEdit *lineEdit_maskFilePath = nullptr;
    OvUILIB::OvToolButton *button_selectMaskFile = nullptr;
    // Why the last chosen file was not taken; hidden while there is none.
    QLabel *label_maskFileRefused = nullptr;
    QFrame *frame_maskVertexInfo = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label = nullptr;
    QSpinBox *spinBox_pointNum = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *lineEdit_xAxis = nullptr;
    QLabel *label_4 = nullptr;
    QLineEdit *lineEdit_yAxis = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
};

} // namespace MaskEffectEditWidget_
