#include "displays/OvMonitorEditWidgetW6Ui.h"

#include "kit/OvCardWidget.h"
#include "stage/OvRenderEditWidget.h"
#include "ui/OvDigitLineEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QRadioButton>
#include <QSlider>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char *const headingStyle = "color:#ffffff;\nbackground-color:rgb(80,81,84)";
const char *const cardStyle = "background-color:rgb(80,81,84)";
const char *const resolutions[18] = {"自定义",    "1024x768",  "1280x720",  "1280x768",  "1280x800",  "1280x960",
                                     "1280x1024", "1360x768",  "1366x768",  "1400x1050", "1440x900",  "1600x900",
                                     "1600x1200", "1680x1050", "1920x1080", "1920x1200", "2048x1152", "2048x2000"};

template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QFrame *frame(QWidget *parent, const char *name)
{
    auto *made = named(new QFrame(parent), name);
    made->setFrameShape(QFrame::StyledPanel);
    made->setFrameShadow(QFrame::Raised);
    return made;
}

QFrame *horizontalLine(QWidget *parent, const char *name)
{
    auto *made = named(new QFrame(parent), name);
    made->setFrameShape(QFrame::HLine);
    made->setFrameShadow(QFrame::Sunken);
    made->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return made;
}

QLabel *sizedLabel(QWidget *parent, const char *name, int fixedWidth = -1, int minimumWidth = -1)
{
    auto *made = named(new QLabel(parent), name);
    if (fixedWidth > 0) {
        made->setMinimumWidth(fixedWidth);
        made->setMaximumWidth(fixedWidth);
    }
    if (minimumWidth > 0)
        made->setMinimumWidth(minimumWidth);
    return made;
}

QLabel *heading(QWidget *parent, const char *name, int width)
{
    QLabel *made = sizedLabel(parent, name);
    made->setFixedSize(width, 32);
    made->setAlignment(Qt::AlignCenter);
    made->setStyleSheet(QLatin1String(headingStyle));
    return made;
}

template <typename Widget>
Widget *cardColumnWidget(Widget *widget, const char *name)
{
    named(widget, name)->setFixedSize(40, 250);
    widget->setStyleSheet(QLatin1String(cardStyle));
    return widget;
}

OvDigitLineEdit *digitBox(QWidget *parent, const char *name)
{
    return named(new OvDigitLineEdit(parent), name);
}

QHBoxLayout *row(QBoxLayout *column)
{
    auto *made = new QHBoxLayout;
    column->addLayout(made);
    return made;
}

void horizontalFill(QBoxLayout *layout)
{
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void verticalFill(QBoxLayout *layout, int height = 40)
{
    layout->addItem(new QSpacerItem(20, height, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void sliderPair(QWidget *parent, QHBoxLayout *line, const char *sliderName, const char *spinName, QSlider *&slider,
                QSpinBox *&spin)
{
    slider = named(new QSlider(Qt::Horizontal, parent), sliderName);
    slider->setRange(0, 255);
    slider->setValue(128);
    spin = named(new QSpinBox(parent), spinName);
    spin->setRange(0, 255);
    spin->setValue(128);
    line->addWidget(slider);
    line->addWidget(spin);
}

void link(QSlider *slider, QSpinBox *spin)
{
    QObject::connect(slider, &QSlider::valueChanged, spin, &QSpinBox::setValue);
    QObject::connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), slider, &QSlider::setValue);
}

} // namespace

namespace Ui {

void OvMonitorEditWidgetW6::setupUi(QWidget *editor)
{
    if (editor->objectName().isEmpty())
        editor->setObjectName(QStringLiteral("OvMonitorEditWidgetW6"));
    editor->resize(1177, 610);
    editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    editor->setStyleSheet(QStringLiteral("QScrollArea#scrollArea,#scrollArea_2\n{\n\tborder: none;\n}"));
    verticalLayout_12 = named(new QVBoxLayout(editor), "verticalLayout_12");
    horizontalLayout_17 = named(new QHBoxLayout, "horizontalLayout_17");
    horizontalLayout_17->setSpacing(10);
    verticalLayout_12->addLayout(horizontalLayout_17);
    setupCardPanel(editor);
    setupCanvas(editor);

    stackedWidget = named(new QStackedWidget(editor), "stackedWidget");
    setupOutputPage();
    setupInputPage();
    verticalLayout_12->addWidget(stackedWidget);
    verticalFill(verticalLayout_12, 0);

    retranslateUi(editor);
    link(slider_brightness, spinBox_brightness);
    link(slider_contrast, spinBox_contrast);
    link(slider_brightnessOut, spinBox_brightnessOut);
    link(slider_contrast_2, spinBox_contrast_2);
    stackedWidget->setCurrentIndex(0);
    QMetaObject::connectSlotsByName(editor);
}

void OvMonitorEditWidgetW6::setupCardPanel(QWidget *editor)
{
    frame_msMapEditHead = named(new QFrame(editor), "frame_msMapEditHead");
    frame_msMapEditHead->setFrameShape(QFrame::NoFrame);
    frame_msMapEditHead->setFrameShadow(QFrame::Plain);
    frame_msMapEditHead->setStyleSheet(
        QStringLiteral("QFrame#line, #line_2\n{\n\tborder: none;\n\tbackground: #6B6F78;\n\tmax-height: 1px;\n}"));
    gridLayout = named(new QGridLayout(frame_msMapEditHead), "gridLayout");
    gridLayout->setHorizontalSpacing(0);
    gridLayout->setVerticalSpacing(6);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    line = horizontalLine(frame_msMapEditHead, "line");
    label = sizedLabel(frame_msMapEditHead, "label");
    label->setAlignment(Qt::AlignCenter);
    line_2 = horizontalLine(frame_msMapEditHead, "line_2");
    gridLayout->addWidget(line, 0, 0);
    gridLayout->addWidget(label, 0, 1);
    gridLayout->addWidget(line_2, 0, 2);

    frame_5 = named(new QFrame(frame_msMapEditHead), "frame_5");
    frame_5->setFrameShape(QFrame::Box);
    frame_5->setFrameShadow(QFrame::Raised);
    frame_5->setMaximumSize(575, 420);
    frame_5->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    frame_5->setStyleSheet(QStringLiteral("QFrame#frame_5{ border: 1px solid #555555;}"));
    auto *panel = named(new QVBoxLayout(frame_5), "verticalLayout_6");
    panel->setSpacing(20);
    panel->setContentsMargins(9, 9, 9, 9);
    setupCardRow(panel);
    setupResolutionRow(panel);
    verticalFill(panel, 79);
    gridLayout->addWidget(frame_5, 1, 0, 1, 3);
    horizontalLayout_17->addWidget(frame_msMapEditHead);
}

void OvMonitorEditWidgetW6::setupCardRow(QVBoxLayout *panel)
{
    QWidget *parent = frame_5;
    auto *cards = named(new QHBoxLayout, "horizontalLayout_4");
    cards->setSpacing(4);
    panel->addLayout(cards);
    auto column = [&](const char *layoutName, QLabel *title) {
        auto *made = named(new QVBoxLayout, layoutName);
        made->setSpacing(4);
        made->addWidget(title);
        cards->addLayout(made);
        return made;
    };
    auto cardLine = [](QVBoxLayout *owner, const char *layoutName) {
        auto *made = named(new QHBoxLayout, layoutName);
        made->setSpacing(1);
        owner->addLayout(made);
        return made;
    };
    label_3 = heading(parent, "label_3", 204);
    label_4 = heading(parent, "label_4", 204);
    label_5 = heading(parent, "label_5", 40);
    label_6 = heading(parent, "label_6", 81);

    QHBoxLayout *inputs = cardLine(column("verticalLayout", label_3), "horizontalLayout");
    const char *const inputNames[5] = {"widget_input", "widget_input1", "widget_input2", "widget_input3",
                                       "widget_input4"};
    OvUILIB::OvCardWidget **inputCards[5] = {&widget_input, &widget_input1, &widget_input2, &widget_input3,
                                             &widget_input4};
    for (int i = 0; i < 5; ++i) {
        *inputCards[i] = cardColumnWidget(new OvUILIB::OvCardWidget(parent), inputNames[i]);
        inputs->addWidget(*inputCards[i]);
    }
    QHBoxLayout *outputs = cardLine(column("verticalLayout_2", label_4), "horizontalLayout_2");
    const char *const outputNames[5] = {"widget_output", "widget_output1", "widget_output2", "widget_output3",
                                        "widget_output4"};
    OvUILIB::OvCardWidget **outputCards[5] = {&widget_output, &widget_output1, &widget_output2, &widget_output3,
                                              &widget_output4};
    for (int i = 0; i < 5; ++i) {
        *outputCards[i] = cardColumnWidget(new OvUILIB::OvCardWidget(parent), outputNames[i]);
        outputs->addWidget(*outputCards[i]);
    }
    widget_watch = cardColumnWidget(new QWidget(parent), "widget_watch");
    column("verticalLayout_3", label_5)->addWidget(widget_watch);
    QHBoxLayout *control = cardLine(column("verticalLayout_4", label_6), "horizontalLayout_3");
    widgetControl2 = cardColumnWidget(new QWidget(parent), "widgetControl2");
    widgetControl = cardColumnWidget(new OvUILIB::OvCardWidget(parent), "widgetControl");
    control->addWidget(widgetControl2);
    control->addWidget(widgetControl);
}

void OvMonitorEditWidgetW6::setupResolutionRow(QVBoxLayout *panel)
{
    QWidget *parent = frame_5;
    auto *line = named(new QHBoxLayout, "horizontalLayout_5");
    line->setSpacing(20);
    line->setContentsMargins(10, 0, 0, 0);
    panel->addLayout(line);
    label_7 = sizedLabel(parent, "label_7");
    label_7->setStyleSheet(QStringLiteral("color:#ffffff"));
    comboBox_Resolution = named(new QComboBox(parent), "comboBox_Resolution");
    comboBox_Resolution->setMinimumSize(155, 22);
    for (int i = 0; i < 18; ++i)
        comboBox_Resolution->addItem(QString());
    label_8 = sizedLabel(parent, "label_8");
    label_8->setStyleSheet(QStringLiteral("color:#ffffff"));
    lineEdit_Width = digitBox(parent, "lineEdit_Width");
    lineEdit_Width->setFixedSize(64, 22);
    label_9 = sizedLabel(parent, "label_9");
    label_9->setStyleSheet(QStringLiteral("color:#ffffff"));
    lineEdit_Height = digitBox(parent, "lineEdit_Height");
    lineEdit_Height->setFixedSize(64, 22);
    for (QWidget *widget : std::initializer_list<QWidget *>{label_7, comboBox_Resolution, label_8, lineEdit_Width,
                                                            label_9, lineEdit_Height})
        line->addWidget(widget);
    horizontalFill(line);
}

void OvMonitorEditWidgetW6::setupCanvas(QWidget *editor)
{
    frame_screenEffect = frame(editor, "frame_screenEffect");
    auto *column = named(new QVBoxLayout(frame_screenEffect), "verticalLayout_5");
    column->setSpacing(6);
    column->setContentsMargins(0, 0, 0, 0);
    frame_screenEffectHead = frame(frame_screenEffect, "frame_screenEffectHead");
    frame_screenEffectHead->setStyleSheet(
        QStringLiteral("QFrame#line_3, #line_4\n{\n\tborder: none;\n\tbackground: #6B6F78;\n\tmax-height: 1px;\n}"));
    auto *head = named(new QHBoxLayout(frame_screenEffectHead), "horizontalLayout_15");
    head->setSpacing(0);
    head->setContentsMargins(0, 0, 0, 0);
    line_3 = horizontalLine(frame_screenEffectHead, "line_3");
    label_2 = sizedLabel(frame_screenEffectHead, "label_2");
    label_2->setAlignment(Qt::AlignCenter);
    line_4 = horizontalLine(frame_screenEffectHead, "line_4");
    head->addWidget(line_3);
    head->addWidget(label_2);
    head->addWidget(line_4);
    column->addWidget(frame_screenEffectHead);

    frame_screenEffectWidget = frame(frame_screenEffect, "frame_screenEffectWidget");
    frame_screenEffectWidget->setStyleSheet(QStringLiteral("background:#2C2D2E;"));
    auto *canvasRow = named(new QHBoxLayout(frame_screenEffectWidget), "horizontalLayout_6");
    canvasRow->setSpacing(0);
    canvasRow->setContentsMargins(0, 0, 0, 0);
    renderWidget_ScreenEffectEdit = named(new OvRenderEditWidget(frame_screenEffectWidget), "renderWidget_ScreenEffectEdit");
    renderWidget_ScreenEffectEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    renderWidget_ScreenEffectEdit->setStyleSheet(QStringLiteral("background: transparent;"));
    canvasRow->addWidget(renderWidget_ScreenEffectEdit);
    column->addWidget(frame_screenEffectWidget);
    horizontalLayout_17->addWidget(frame_screenEffect);
}

void OvMonitorEditWidgetW6::setupOutputPage()
{
    page = named(new QWidget, "page");
    auto *pageColumn = named(new QVBoxLayout(page), "verticalLayout_9");
    pageColumn->setContentsMargins(0, 0, 0, 0);
    frameOutput = frame(page, "frameOutput");
    frameOutput->setStyleSheet(QStringLiteral("QFrame#frameOutput{ border: 1px solid #555555;}"));
    auto *sides = named(new QHBoxLayout(frameOutput), "horizontalLayout_27");
    sides->setSpacing(10);
    sides->setContentsMargins(0, 0, 0, 0);
    pageColumn->addWidget(frameOutput);

    frame_4 = frame(frameOutput, "frame_4");
    auto *left = named(new QVBoxLayout(frame_4), "verticalLayout_10");
    QHBoxLayout *line = row(left);
    label_21 = sizedLabel(frame_4, "label_21", 100);
    label_portName_2 = sizedLabel(frame_4, "label_portName_2", -1, 100);
    line->addWidget(label_21);
    line->addWidget(label_portName_2);
    horizontalFill(line);
    line = row(left);
    checkBox_BackUp = named(new QCheckBox(frame_4), "checkBox_BackUp");
    comboBox_DisplayPort_2 = named(new QComboBox(frame_4), "comboBox_DisplayPort_2");
    comboBox_DisplayPort_2->setMinimumWidth(80);
    comboBox_DisplayPort_2->setEnabled(false);
    for (int i = 0; i < 3; ++i)
        comboBox_DisplayPort_2->addItem(QString());
    line->addWidget(checkBox_BackUp);
    line->addWidget(comboBox_DisplayPort_2);
    horizontalFill(line);
    line = row(left);
    checkBoxSetValidRect = named(new QCheckBox(frame_4), "checkBoxSetValidRect");
    label_11 = sizedLabel(frame_4, "label_11", -1, 20);
    lineEditValidWidth = digitBox(frame_4, "lineEditValidWidth");
    lineEditValidWidth->setEnabled(false);
    label_12 = sizedLabel(frame_4, "label_12", -1, 20);
    lineEditValidHeight = digitBox(frame_4, "lineEditValidHeight");
    lineEditValidHeight->setEnabled(false);
    for (QWidget *widget : std::initializer_list<QWidget *>{checkBoxSetValidRect, label_11, lineEditValidWidth,
                                                            label_12, lineEditValidHeight})
        line->addWidget(widget);
    horizontalFill(line);
    line = row(left);
    label_27 = sizedLabel(frame_4, "label_27", 80);
    line->addWidget(label_27);
    sliderPair(frame_4, line, "slider_brightnessOut", "spinBox_brightnessOut", slider_brightnessOut,
               spinBox_brightnessOut);
    horizontalFill(line);
    line = row(left);
    label_28 = sizedLabel(frame_4, "label_28", 80);
    line->addWidget(label_28);
    sliderPair(frame_4, line, "slider_contrast_2", "spinBox_contrast_2", slider_contrast_2, spinBox_contrast_2);
    horizontalFill(line);
    verticalFill(left);
    sides->addWidget(frame_4);

    frame_6 = frame(frameOutput, "frame_6");
    auto *right = named(new QVBoxLayout(frame_6), "verticalLayout_11");
    line = row(right);
    checkBox_enableOutput = named(new QCheckBox(frame_6), "checkBox_enableOutput");
    line->addWidget(checkBox_enableOutput);
    horizontalFill(line);
    line = row(right);
    label_26 = sizedLabel(frame_6, "label_26", 80);
    lineEdit_ScreenName_2 = named(new QLineEdit(frame_6), "lineEdit_ScreenName_2");
    lineEdit_ScreenName_2->setMaximumWidth(236);
    line->addWidget(label_26);
    line->addWidget(lineEdit_ScreenName_2);
    horizontalFill(line);
    auto place = [&](const char *captionName, QLabel *&caption, const char *firstName, QLabel *&first,
                     const char *firstBoxName, OvDigitLineEdit *&firstBox, const char *secondName, QLabel *&second,
                     const char *secondBoxName, OvDigitLineEdit *&secondBox) {
        QHBoxLayout *placeLine = row(right);
        caption = sizedLabel(frame_6, captionName);
        first = sizedLabel(frame_6, firstName, -1, 20);
        firstBox = digitBox(frame_6, firstBoxName);
        second = sizedLabel(frame_6, secondName, -1, 20);
        secondBox = digitBox(frame_6, secondBoxName);
        for (QWidget *widget : std::initializer_list<QWidget *>{caption, first, firstBox, second, secondBox})
            placeLine->addWidget(widget);
        horizontalFill(placeLine);
    };
    place("label_20", label_20, "label_23", label_23, "lineEditDisplayX", lineEditDisplayX, "label_22", label_22,
          "lineEditDisplayY", lineEditDisplayY);
    place("label_24", label_24, "label_25", label_25, "lineEditDisplayW", lineEditDisplayW, "label_29", label_29,
          "lineEditDisplayH", lineEditDisplayH);
    verticalFill(right);
    sides->addWidget(frame_6);
    stackedWidget->addWidget(page);
}

void OvMonitorEditWidgetW6::setupInputPage()
{
    page_2 = named(new QWidget, "page_2");
    auto *pageRow = named(new QHBoxLayout(page_2), "horizontalLayout_28");
    pageRow->setContentsMargins(0, 0, 0, 0);
    frameInput = frame(page_2, "frameInput");
    frameInput->setStyleSheet(QStringLiteral("QFrame#frameInput{ border: 1px solid #555555;}"));
    auto *sides = named(new QHBoxLayout(frameInput), "horizontalLayout_16");
    sides->setSpacing(10);
    sides->setContentsMargins(0, 0, 0, 0);
    pageRow->addWidget(frameInput);

    frame_2 = frame(frameInput, "frame_2");
    frame_2->setFixedHeight(171);
    auto *left = named(new QVBoxLayout(frame_2), "verticalLayout_7");
    left->setSpacing(6);
    left->setContentsMargins(9, 9, 9, 9);
    QHBoxLayout *line = row(left);
    label_10 = sizedLabel(frame_2, "label_10", 100);
    label_portName = sizedLabel(frame_2, "label_portName", -1, 100);
    label_resoulution = sizedLabel(frame_2, "label_resoulution");
    label_resoulution->setStyleSheet(QStringLiteral("color:#999999"));
    for (QWidget *widget : std::initializer_list<QWidget *>{label_10, label_portName, label_resoulution})
        line->addWidget(widget);
    horizontalFill(line);
    line = row(left);
    label_13 = sizedLabel(frame_2, "label_13", 100);
    radioButton = named(new QRadioButton(frame_2), "radioButton");
    radioButton->setChecked(true);
    radioButton_J4 = named(new QRadioButton(frame_2), "radioButton_J4");
    radioButton_J4->setMinimumWidth(70);
    comboBox_DisplayPort = named(new QComboBox(frame_2), "comboBox_DisplayPort");
    comboBox_DisplayPort->setMinimumWidth(80);
    comboBox_DisplayPort->setEnabled(false);
    for (int i = 0; i < 3; ++i)
        comboBox_DisplayPort->addItem(QString());
    for (QWidget *widget : std::initializer_list<QWidget *>{label_13, radioButton, radioButton_J4, comboBox_DisplayPort})
        line->addWidget(widget);
    horizontalFill(line);
    line = row(left);
    label_14 = sizedLabel(frame_2, "label_14", 100);
    comboBox_mode = named(new QComboBox(frame_2), "comboBox_mode");
    comboBox_mode->setFixedSize(236, 22);
    comboBox_mode->addItem(QString());
    comboBox_mode->addItem(QString());
    line->addWidget(label_14);
    line->addWidget(comboBox_mode);
    horizontalFill(line);
    line = row(left);
    checkBox_hotBackup = named(new QCheckBox(frame_2), "checkBox_hotBackup");
    checkBox_hotBackup->setMinimumWidth(100);
    checkBox_hotBackup->setMaximumWidth(100);
    comboBox_hotInPut = named(new QComboBox(frame_2), "comboBox_hotInPut");
    comboBox_hotInPut->setFixedSize(236, 22);
    comboBox_hotInPut->setEditable(true);
    comboBox_hotInPut->setEnabled(false);
    comboBox_hotInPut->addItem(QString());
    line->addWidget(checkBox_hotBackup);
    line->addWidget(comboBox_hotInPut);
    horizontalFill(line);
    verticalFill(left);
    sides->addWidget(frame_2);

    frame_3 = frame(frameInput, "frame_3");
    frame_3->setFixedHeight(171);
    auto *right = named(new QVBoxLayout(frame_3), "verticalLayout_8");
    right->setSpacing(6);
    right->setContentsMargins(9, 9, 9, 9);
    line = row(right);
    checkBox_edid = named(new QCheckBox(frame_3), "checkBox_edid");
    label_15 = sizedLabel(frame_3, "label_15");
    lineEdit_edidWidth = digitBox(frame_3, "lineEdit_edidWidth");
    lineEdit_edidWidth->setMaximumWidth(86);
    lineEdit_edidWidth->setEnabled(false);
    label_16 = sizedLabel(frame_3, "label_16");
    lineEdit_edidHeight = digitBox(frame_3, "lineEdit_edidHeight");
    lineEdit_edidHeight->setMaximumWidth(86);
    lineEdit_edidHeight->setEnabled(false);
    for (QWidget *widget : std::initializer_list<QWidget *>{checkBox_edid, label_15, lineEdit_edidWidth, label_16,
                                                            lineEdit_edidHeight})
        line->addWidget(widget);
    horizontalFill(line);
    line = row(right);
    label_17 = sizedLabel(frame_3, "label_17", 80);
    lineEdit_ScreenName = named(new QLineEdit(frame_3), "lineEdit_ScreenName");
    lineEdit_ScreenName->setMaximumWidth(236);
    line->addWidget(label_17);
    line->addWidget(lineEdit_ScreenName);
    horizontalFill(line);
    line = row(right);
    label_18 = sizedLabel(frame_3, "label_18", 80);
    line->addWidget(label_18);
    sliderPair(frame_3, line, "slider_brightness", "spinBox_brightness", slider_brightness, spinBox_brightness);
    horizontalFill(line);
    line = row(right);
    label_19 = sizedLabel(frame_3, "label_19", 80);
    line->addWidget(label_19);
    sliderPair(frame_3, line, "slider_contrast", "spinBox_contrast", slider_contrast, spinBox_contrast);
    horizontalFill(line);
    verticalFill(right);
    sides->addWidget(frame_3);
    stackedWidget->addWidget(page_2);
}

void OvMonitorEditWidgetW6::retranslateUi(QWidget *editor)
{
    editor->setWindowTitle(QString());
    label->setText(tr("选择W6端口"));
    label_3->setText(tr("输入"));
    label_4->setText(tr("输出"));
    label_5->setText(tr("监视"));
    label_6->setText(tr("控制"));
    label_7->setText(tr("输出分辨率"));
    for (int i = 0; i < 18; ++i)
        comboBox_Resolution->setItemText(i, i == 0 ? tr(resolutions[0]) : QLatin1String(resolutions[i]));
    label_8->setText(tr("W"));
    lineEdit_Width->setText(QStringLiteral("1920"));
    label_9->setText(tr("H"));
    lineEdit_Height->setText(QStringLiteral("1080"));
    label_2->setText(tr("输出口布局设计"));

    label_21->setText(tr("当前选中："));
    label_portName_2->setText(tr("输入1-C"));
    checkBox_BackUp->setText(tr("设置本口为备份口 备份对象："));
    comboBox_DisplayPort_2->setItemText(0, tr("无绑定"));
    comboBox_DisplayPort_2->setItemText(1, tr("显示口1"));
    comboBox_DisplayPort_2->setItemText(2, tr("显示口2"));
    checkBoxSetValidRect->setText(tr("设置有效区域"));
    label_11->setText(tr("W"));
    label_12->setText(tr("H"));
    label_27->setText(tr("亮度:"));
    label_28->setText(tr("对比度:"));
    checkBox_enableOutput->setText(tr("启用输出"));
    label_26->setText(tr("显示名称:"));
    lineEdit_ScreenName_2->setText(tr("左侧屏幕"));
    label_20->setText(tr("显示位置："));
    label_23->setText(tr("X"));
    label_22->setText(tr("Y"));
    label_24->setText(tr("显示尺寸："));
    label_25->setText(tr("W"));
    label_29->setText(tr("H"));

    label_10->setText(tr("当前选中："));
    label_portName->setText(tr("输入1-C"));
    label_resoulution->setText(tr("分辨率 1920*1080"));
    label_13->setText(tr("输入模式："));
    radioButton->setText(tr("普通接入"));
    radioButton_J4->setText(tr("J4接入"));
    comboBox_DisplayPort->setItemText(0, tr("显示口"));
    comboBox_DisplayPort->setItemText(1, tr("显示口1"));
    comboBox_DisplayPort->setItemText(2, tr("显示口2"));
    label_14->setText(tr("信号有效模式："));
    comboBox_mode->setItemText(0, tr("Orvane模式"));
    comboBox_mode->setItemText(1, tr("OviR模式"));
    checkBox_hotBackup->setText(tr("设置热备份"));
    comboBox_hotInPut->setToolTip(tr("选择备份口"));
    comboBox_hotInPut->setItemText(0, tr("输入口"));
    comboBox_hotInPut->setCurrentText(tr("输入口"));
    checkBox_edid->setText(tr("自定义EDID"));
    label_15->setText(tr("W"));
    lineEdit_edidWidth->setText(QStringLiteral("1920"));
    label_16->setText(tr("H"));
    lineEdit_edidHeight->setText(QStringLiteral("1080"));
    label_17->setText(tr("显示名称:"));
    lineEdit_ScreenName->setText(tr("左侧屏幕"));
    label_18->setText(tr("亮度:"));
    label_19->setText(tr("对比度:"));
}

} // namespace Ui
