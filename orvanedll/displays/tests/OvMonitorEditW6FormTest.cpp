// The W6 port editor's form as setupUi builds it: its first size and page,
// the controls that start disabled, the resolution list, and the sliders
// linked both ways with their spin boxes.
#include "displays/OvMonitorEditWidgetW6Ui.h"

#include "kit/OvCardWidget.h"
#include "stage/OvRenderEditWidget.h"
#include "ui/OvDigitLineEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

struct W6Form : ::testing::Test
{
    void SetUp() override { form.setupUi(&body); }
    QWidget body;
    Ui::OvMonitorEditWidgetW6 form;
};

TEST_F(W6Form, OpensAt1177x610OnTheOutputPage)
{
    EXPECT_EQ(body.objectName(), QStringLiteral("OvMonitorEditWidgetW6"));
    EXPECT_EQ(body.size(), QSize(1177, 610));
    EXPECT_EQ(form.stackedWidget->count(), 2);
    EXPECT_EQ(form.stackedWidget->currentIndex(), 0);
    EXPECT_EQ(form.stackedWidget->widget(0), form.page);
    EXPECT_EQ(form.stackedWidget->widget(1), form.page_2);
    EXPECT_EQ(form.frame_5->maximumSize(), QSize(575, 420));
    for (QWidget *column : std::initializer_list<QWidget *>{form.widget_input, form.widget_output4, form.widget_watch,
                                                            form.widgetControl2, form.widgetControl})
        EXPECT_EQ(column->minimumSize(), QSize(40, 250)) << qPrintable(column->objectName());
    EXPECT_EQ(form.label_3->text(), QStringLiteral("输入"));
    EXPECT_EQ(form.label->text(), QStringLiteral("选择W6端口"));
    EXPECT_EQ(form.frame_2->minimumHeight(), 171);
    EXPECT_EQ(form.frame_3->maximumHeight(), 171);
    // Every widget the editor reaches is there under its name.
    for (const char *name : {"widget_input4", "widget_output2", "comboBox_hotInPut", "lineEditDisplayH",
                             "renderWidget_ScreenEffectEdit", "slider_contrast_2", "label_resoulution"})
        EXPECT_NE(body.findChild<QWidget *>(QLatin1String(name)), nullptr) << name;
}

TEST_F(W6Form, BackupHotBackupEdidAndValidAreaStartDisabled)
{
    for (QWidget *off : std::initializer_list<QWidget *>{form.comboBox_hotInPut, form.comboBox_DisplayPort,
                                                         form.comboBox_DisplayPort_2, form.lineEdit_edidWidth,
                                                         form.lineEdit_edidHeight, form.lineEditValidWidth,
                                                         form.lineEditValidHeight})
        EXPECT_FALSE(off->isEnabled()) << qPrintable(off->objectName());
    EXPECT_TRUE(form.lineEdit_Width->isEnabled());
    EXPECT_TRUE(form.lineEdit_Height->isEnabled());
    EXPECT_EQ(form.lineEdit_Width->text(), QStringLiteral("1920"));
    EXPECT_EQ(form.lineEdit_Height->text(), QStringLiteral("1080"));
    EXPECT_TRUE(form.radioButton->isChecked());
    EXPECT_TRUE(form.comboBox_hotInPut->isEditable());
    EXPECT_EQ(form.comboBox_hotInPut->currentText(), QStringLiteral("输入口"));
    EXPECT_EQ(form.comboBox_hotInPut->toolTip(), QStringLiteral("选择备份口"));
    EXPECT_EQ(form.comboBox_DisplayPort_2->itemText(2), QStringLiteral("显示口2"));
}

TEST_F(W6Form, ResolutionListHoldsEighteenSizes)
{
    ASSERT_EQ(form.comboBox_Resolution->count(), 18);
    EXPECT_EQ(form.comboBox_Resolution->itemText(0), QStringLiteral("自定义"));
    EXPECT_EQ(form.comboBox_Resolution->itemText(2), QStringLiteral("1280x720"));
    EXPECT_EQ(form.comboBox_Resolution->itemText(17), QStringLiteral("2048x2000"));
}

TEST_F(W6Form, SlidersAndSpinBoxesFollowEachOther)
{
    const QList<QPair<QSlider *, QSpinBox *>> pairs{{form.slider_brightness, form.spinBox_brightness},
                                                    {form.slider_contrast, form.spinBox_contrast},
                                                    {form.slider_brightnessOut, form.spinBox_brightnessOut},
                                                    {form.slider_contrast_2, form.spinBox_contrast_2}};
    int value = 10;
    for (const auto &pair : pairs) {
        EXPECT_EQ(pair.first->maximum(), 255);
        EXPECT_EQ(pair.first->value(), 128);
        pair.first->setValue(value);
        EXPECT_EQ(pair.second->value(), value) << qPrintable(pair.first->objectName());
        pair.second->setValue(value + 100);
        EXPECT_EQ(pair.first->value(), value + 100) << qPrintable(pair.second->objectName());
        value += 20;
    }
    EXPECT_EQ(form.spinBox_contrast->value(), 130) << "each pair moves alone";
}

} // namespace
