// The program-file page's form and construction: every object under its
// name and class, the 46 frames all visible straight after setupUi, the
// rows the page hides and the groups it folds, the mode lists, the field
// limits and the 64-bit duration fields.
#include "ui/OvComboBox.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/propertypanels/OvDurationEdit.h"
#include "ui/propertypanels/OvProgramFileArgPage.h"
#include "ui/propertypanels/OvProgramFileArgPageForm.h"

#include "widgets/OvToolButton.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QRegularExpression>
#include <QValidator>

#include <gtest/gtest.h>

namespace ProgramFileArgPageFormCases {

struct NameAndClass
{
    const char *name;
    const char *className;
};

// One of every kind of control of each row, by the name the page finds it.
const NameAndClass formTable[] = {
    {"scrollArea", "QScrollArea"},
    {"scrollAreaWidgetContents", "QWidget"},
    {"container_base", "QWidget"},
    {"label_mediaName", "QLabel"},
    {"btn_Lock", "OvUILIB::OvToolButton"},
    {"btnMoveToTopLayer", "OvUILIB::OvToolButton"},
    {"btnMoveToButtonLayer", "OvUILIB::OvToolButton"},
    {"btnPrevPage", "OvUILIB::OvToolButton"},
    {"lineEdit_page", "QLineEdit"},
    {"btnPlayPause", "OvUILIB::OvToolButton"},
    {"btnBaseGroup", "OvUILIB::OvToolButton"},
    {"label_MainFile", "QLabel"},
    {"btnManFile", "OvUILIB::OvToolButton"},
    {"checkBox_playFromBeginWhenSwitch", "OvUILIB::OvToolButton"},
    {"checkBox_enableTimeCut", "OvUILIB::OvToolButton"},
    {"checkBox_enableOutputPage", "OvUILIB::OvToolButton"},
    {"lineEditPixSize", "QLineEdit"},
    {"cmbOfficeDispModel", "OvComboBox"},
    {"btnAutoStartPage", "OvUILIB::OvToolButton"},
    {"spinBox_startPage", "QSpinBox"},
    {"timeEdit_PlayPos", "OvDurationEdit"},
    {"btnAcquireStartTime", "OvUILIB::OvToolButton"},
    {"timeEdit_PlayEnd", "OvDurationEdit"},
    {"btnRestoreEndTime", "OvUILIB::OvToolButton"},
    {"timeEdit_LineBegin", "OvDurationEdit"},
    {"timeEdit_LineLenth", "OvDurationEdit"},
    {"slider_speedUp", "OvSlider"},
    {"dSpinBox_speedUp", "QDoubleSpinBox"},
    {"cmbPlayMode", "OvComboBox"},
    {"spinBox_playCount", "QSpinBox"},
    {"timeEdit_PlayTime", "OvDurationEdit"},
    {"cmbEndMode", "OvComboBox"},
    {"cmbPreplanList", "OvComboBox"},
    {"btnVolumCtrl", "OvUILIB::OvToolButton"},
    {"slider_volume", "OvSlider"},
    {"lineEdit_Volume", "QLineEdit"},
    {"lineEdit_XAxis", "QLineEdit"},
    {"lineEdit_Height", "QLineEdit"},
    {"lineEdit_Angle", "QLineEdit"},
    {"btnRestoreRotate", "OvUILIB::OvToolButton"},
    {"slider_opacity", "OvSlider"},
    {"Chk_keepAspect", "OvUILIB::OvToolButton"},
    {"Chk_transparent", "OvUILIB::OvToolButton"},
    {"checkBox_YC", "OvUILIB::OvToolButton"},
    {"checkBox_fileAlpha", "OvUILIB::OvToolButton"},
    {"btn_Fold", "OvUILIB::OvToolButton"},
    {"label_EffName", "QLabel"},
    {"btn_ChannelMappingRestore", "OvUILIB::OvToolButton"},
    {"cmbSoundCard", "OvComboBox"},
    {"btnSoundChannelSet", "OvUILIB::OvToolButton"},
    {"slider_L", "OvSlider"},
    {"spin_BH", "QSpinBox"},
    {"checkBox_H", "OvUILIB::OvToolButton"},
    {"btnCutStretch", "OvUILIB::OvToolButton"},
    {"radio_Rate", "OvUILIB::OvToolButton"},
    {"radio_Pixel", "OvUILIB::OvToolButton"},
    {"slider_Top", "OvSlider"},
    {"spin_Right", "QDoubleSpinBox"},
    {"btn_TimeCodeSend", "OvUILIB::OvToolButton"},
    {"te_timeCodeOffset", "OvDurationEdit"},
};

const char *const frameNames[] = {
    "frame_name", "frame_layer", "frame_pageTurning", "frame", "frame_MainFile", "frame_MainFiled",
    "frame_continuePlayProgress", "frame_enableTimeCut", "frame_enableOutputPage", "frame_officeDispModel",
    "frame_startPage", "frame_playstart", "frame_playEnd", "frame_playstart_2", "frame_playstart_3", "frame_speedUp",
    "frame_playMode", "frame_playMode_2", "frame_endMode", "frame_endMode_2", "frame_volume", "frame_position",
    "frame_size", "frame_rotate", "frame_opacity", "frame_2", "frame_filealpha_enabled_2", "frame_filealpha_enabled",
    "frame_channelMapping", "frame_soundCard", "frame_channel", "frame_HSLAA", "frame_6", "frame_8", "frame_7",
    "frame_HSLAA_2", "frame_3", "frame_CLIP", "frame_cut_mode", "frame_mode", "frame_5", "frame_9", "frame_10",
    "frame_11", "frame_timecode", "frame_timecode_arg0"};

TEST(ProgramFileArgPageForm, EveryObjectHasItsNameAndClassAndAll46FramesShowAfterSetupUi)
{
    QWidget page;
    OvProgramFileArgPageForm form;
    form.setupUi(&page);
    page.show();
    for (const NameAndClass &entry : formTable) {
        QObject *found = page.findChild<QObject *>(QLatin1String(entry.name));
        ASSERT_TRUE(found) << entry.name;
        EXPECT_STREQ(found->metaObject()->className(), entry.className) << entry.name;
    }
    const QList<QFrame *> frames = page.findChildren<QFrame *>(QRegularExpression(QStringLiteral("^frame")));
    int plainFrames = 0;
    for (QFrame *frame : frames)
        plainFrames += QString::fromLatin1(frame->metaObject()->className()) == QLatin1String("QFrame");
    EXPECT_EQ(plainFrames, 46);
    ASSERT_EQ(std::size(frameNames), 46u);
    for (const char *name : frameNames) {
        auto *frame = page.findChild<QFrame *>(QLatin1String(name));
        ASSERT_TRUE(frame) << name;
        EXPECT_TRUE(frame->isVisible()) << name << " shows whatever the media kind";
        EXPECT_TRUE(frame->isEnabled()) << name;
    }
    EXPECT_EQ(form.cmbOfficeDispModel->count(), 2) << "the only combo with items";
    EXPECT_EQ(form.cmbPlayMode->count(), 0);
    EXPECT_EQ(form.slider_speedUp->minimum(), 10);
    EXPECT_EQ(form.slider_speedUp->maximum(), 40);
    EXPECT_EQ(form.lineEdit_Volume->width(), 60) << "a maximum below the minimum shows at the minimum";
    EXPECT_GE(form.timeEdit_PlayPos->width(), 160);
    EXPECT_EQ(form.lineEdit_page->text(), QStringLiteral("1"));
    EXPECT_EQ(form.spinBox_startPage->maximum(), 9999);
    EXPECT_EQ(form.label_13->text(), QStringLiteral("媒体名称 :"));
    EXPECT_EQ(form.timeEdit_PlayPos->focusPolicy(), Qt::ClickFocus);
    EXPECT_NE(form.te_timeCodeOffset->focusPolicy(), Qt::ClickFocus) << "the offset keeps tab focus";
}

TEST(ProgramFileArgPageForm, TabWalksTheFieldsTopToBottom)
{
    QWidget page;
    OvProgramFileArgPageForm form;
    form.setupUi(&page);
    page.resize(533, 2000);
    page.show();
    // The tab chain runs in creation order, which is the order on screen.
    QList<QWidget *> chain;
    QWidget *at = form.lineEdit_page;
    for (int steps = 0; steps < 200 && (chain.isEmpty() || at != chain.first()); ++steps) {
        if (at->focusPolicy() & Qt::TabFocus && at->isVisibleTo(&page))
            chain << at;
        at = at->nextInFocusChain();
    }
    int lastY = -1;
    QStringList order;
    for (QWidget *widget : chain) {
        if (widget->window() != &page || !qobject_cast<QLineEdit *>(widget))
            continue;
        const int y = widget->mapTo(&page, QPoint(0, 0)).y();
        order << widget->objectName();
        if (lastY >= 0 && widget != form.lineEdit_page) {
            EXPECT_GE(y, lastY) << order.join(QLatin1Char(' ')).toStdString();
        }
        lastY = y;
    }
    EXPECT_GE(order.size(), 8);
}

TEST(ProgramFileArgPageConstruction, HiddenRowsFoldedGroupsModeListsAndFieldLimits)
{
    QStackedWidget stack;
    auto *page = new OvProgramFileArgPage(&stack);
    stack.addWidget(page);
    stack.resize(533, 900);
    stack.show();
    OvProgramFileArgPageForm &ui = *page->form();
    for (QWidget *hidden : std::initializer_list<QWidget *>{
             ui.frame_continuePlayProgress, ui.frame_endMode_2, ui.frame_playMode_2, ui.cmbPreplanList,
             ui.timeEdit_PlayTime, ui.spinBox_playCount, ui.frame_channelMapping, ui.frame_soundCard,
             ui.frame_channel, ui.Chk_transparent})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_FALSE(ui.frame_HSLAA_2->isHidden()) << "the mirror section is the page's way to mirror a file";
    for (OvUILIB::OvToolButton *fold : {ui.btn_FoldClip, ui.btn_FoldHsLA, ui.btn_FoldMirror, ui.btn_FoldTimeCode,
                                        ui.btn_Fold})
        EXPECT_TRUE(fold->isChecked()) << fold->objectName().toStdString() << " starts folded";
    for (QWidget *folded : std::initializer_list<QWidget *>{ui.frame_cut_mode, ui.frame_5, ui.frame_11, ui.frame_6,
                                                            ui.frame_7, ui.frame_8, ui.frame_3,
                                                            ui.frame_timecode_arg0})
        EXPECT_TRUE(folded->isHidden()) << folded->objectName().toStdString();
    ui.btn_FoldClip->click();
    EXPECT_FALSE(ui.frame_cut_mode->isHidden()) << "unfolding shows the rows";
    EXPECT_FALSE(ui.frame_11->isHidden());
    ui.btnBaseGroup->click();
    EXPECT_TRUE(ui.container_base->isHidden()) << "the base group folds too";

    ASSERT_EQ(ui.cmbEndMode->count(), 5);
    ASSERT_EQ(ui.cmbPlayMode->count(), 3);
    EXPECT_EQ(ui.cmbEndMode->itemText(4).trimmed(), QStringLiteral("循环播放"));
    EXPECT_EQ(ui.cmbPlayMode->itemText(2).trimmed(), QStringLiteral("播放指定次数"));

    struct Limit
    {
        QLineEdit *edit;
        const char *accepted;
        const char *refused;
    };
    const Limit limits[] = {{ui.lineEdit_XAxis, "49920", "49921"}, {ui.lineEdit_YAxis, "27904", "27905"},
                            {ui.lineEdit_Volume, "100", "101"},    {ui.lineEditPixSize, "200", "201"},
                            {ui.lineEdit_Angle, "360", "361"},     {ui.lineEdit_page, "99999", "100000"}};
    for (const Limit &limit : limits) {
        QString text = QLatin1String(limit.accepted);
        int pos = 0;
        EXPECT_EQ(limit.edit->validator()->validate(text, pos), QValidator::Acceptable) << limit.accepted;
        text = QLatin1String(limit.refused);
        EXPECT_NE(limit.edit->validator()->validate(text, pos), QValidator::Acceptable) << limit.refused;
    }
    EXPECT_EQ(ui.spinBox_playCount->minimum(), 1);
    EXPECT_EQ(ui.spinBox_playCount->maximum(), 999);
    EXPECT_EQ(ui.timeEdit_PlayTime->minimum(), 1000) << "a play time of at least one second";
    ui.Chk_keepAspect->click();
    EXPECT_FALSE(ui.Chk_transparent->isHidden()) << "transparent goes with keep aspect, file or not";
    ui.Chk_keepAspect->click();
    EXPECT_TRUE(ui.Chk_transparent->isHidden());
    EXPECT_TRUE(page->coverLabel()->isVisible()) << "nothing bound: the cover hides the controls";
    EXPECT_EQ(page->coverLabel()->size(), page->size());
    stack.resize(600, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->coverLabel()->size(), page->size()) << "the cover follows the page's size";
}

TEST(DurationEdit, ShowsAndReadsDurationsOf24HoursAndMoreWithoutWrapping)
{
    const struct
    {
        qint64 ms;
        const char *text;
    } cases[] = {{0, "00:00:00:000"},
                 {3723004, "01:02:03:004"},
                 {86399999, "23:59:59:999"},
                 {86400000, "24:00:00:000"},
                 {Q_INT64_C(108000123), "30:00:00:123"},
                 {Q_INT64_C(360000000000), "100000:00:00:000"}};
    for (const auto &entry : cases) {
        EXPECT_EQ(OvDurationEdit::textOf(entry.ms), QLatin1String(entry.text));
        if (entry.ms <= Q_INT64_C(359999999999)) {
            EXPECT_EQ(OvDurationEdit::parse(QLatin1String(entry.text)), entry.ms) << entry.text;
        }
    }
    EXPECT_EQ(OvDurationEdit::parse(QStringLiteral("1:00:00:5")), 3600500) << "a short fraction is tenths";
    for (const char *bad : {"", "12:60:00:000", "ab:00:00:000", "12:00:00"})
        EXPECT_EQ(OvDurationEdit::parse(QLatin1String(bad)), -1) << bad;

    OvDurationEdit edit;
    edit.setMilliseconds(Q_INT64_C(90000000));
    EXPECT_EQ(edit.milliseconds(), Q_INT64_C(90000000));
    EXPECT_EQ(edit.text(), QStringLiteral("25:00:00:000"));
    edit.stepBy(2);
    EXPECT_EQ(edit.milliseconds(), Q_INT64_C(90002000)) << "arrows step whole seconds";
    edit.setRange(1000, 5000);
    EXPECT_EQ(edit.milliseconds(), 5000) << "a new range clamps the value";
    edit.stepBy(-10);
    EXPECT_EQ(edit.milliseconds(), 1000);
}

} // namespace ProgramFileArgPageFormCases
