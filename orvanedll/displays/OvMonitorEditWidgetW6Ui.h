#pragma once
// The form of the W6 port editor: one pointer per widget, built by setupUi,
// every visible text set by retranslateUi (context "OvMonitorEditWidgetW6").
// setupUi links each slider with its spin box, shows page 0 of the stack
// and connects the editor's by-name slots; the editor connects the rest.
#include <QCoreApplication>
#include <QtGlobal>

class OvDigitLineEdit;
class OvRenderEditWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
namespace OvUILIB {
class OvCardWidget;
}

namespace Ui {

class OvMonitorEditWidgetW6
{
    // The form's texts belong to the editor widget it is set up on.
    Q_DECLARE_TR_FUNCTIONS(OvMonitorEditWidgetW6)

public:
    void setupUi(QWidget *editor);
    void retranslateUi(QWidget *editor);

    QVBoxLayout *verticalLayout_12;
    QHBoxLayout *horizontalLayout_17;

    // card panel
    QFrame *frame_msMapEditHead, *line, *line_2, *frame_5;
    QGridLayout *gridLayout;
    QLabel *label, *label_3, *label_4, *label_5, *label_6, *label_7, *label_8, *label_9;
    OvUILIB::OvCardWidget *widget_input, *widget_input1, *widget_input2, *widget_input3, *widget_input4;
    OvUILIB::OvCardWidget *widget_output, *widget_output1, *widget_output2, *widget_output3, *widget_output4;
    OvUILIB::OvCardWidget *widgetControl;
    QWidget *widget_watch, *widgetControl2;
    QComboBox *comboBox_Resolution;
    OvDigitLineEdit *lineEdit_Width, *lineEdit_Height;

    // output canvas
    QFrame *frame_screenEffect, *frame_screenEffectHead, *line_3, *line_4, *frame_screenEffectWidget;
    QLabel *label_2;
    OvRenderEditWidget *renderWidget_ScreenEffectEdit;

    // the port pages
    QStackedWidget *stackedWidget;
    QWidget *page, *page_2;
    QFrame *frameOutput, *frame_4, *frame_6, *frameInput, *frame_2, *frame_3;
    // output page
    QLabel *label_21, *label_portName_2, *label_11, *label_12, *label_27, *label_28, *label_26, *label_20, *label_23,
        *label_22, *label_24, *label_25, *label_29;
    QCheckBox *checkBox_BackUp, *checkBoxSetValidRect, *checkBox_enableOutput;
    QComboBox *comboBox_DisplayPort_2;
    OvDigitLineEdit *lineEditValidWidth, *lineEditValidHeight, *lineEditDisplayX, *lineEditDisplayY,
        *lineEditDisplayW, *lineEditDisplayH;
    QSlider *slider_brightnessOut, *slider_contrast_2;
    QSpinBox *spinBox_brightnessOut, *spinBox_contrast_2;
    QLineEdit *lineEdit_ScreenName_2;
    // input page
    QLabel *label_10, *label_portName, *label_resoulution, *label_13, *label_14, *label_15, *label_16, *label_17,
        *label_18, *label_19;
    QRadioButton *radioButton, *radioButton_J4;
    QComboBox *comboBox_DisplayPort, *comboBox_mode, *comboBox_hotInPut;
    QCheckBox *checkBox_hotBackup, *checkBox_edid;
    OvDigitLineEdit *lineEdit_edidWidth, *lineEdit_edidHeight;
    QLineEdit *lineEdit_ScreenName;
    QSlider *slider_brightness, *slider_contrast;
    QSpinBox *spinBox_brightness, *spinBox_contrast;

private:
    void setupCardPanel(QWidget *editor);
    void setupCardRow(QVBoxLayout *panel);
    void setupResolutionRow(QVBoxLayout *panel);
    void setupCanvas(QWidget *editor);
    void setupOutputPage();
    void setupInputPage();
};

} // namespace Ui
