#pragma once
// The widget tree of the program-file page, built once by setupUi in the
// page's constructor: a scroll area whose contents hold the top rows, the
// base group, the channel-mapping, colour, mirror, clip and time-code groups
// and the effect group, each a column of 30-pixel row frames. The record
// owns nothing; the widgets belong to their Qt parents. Every widget is
// visible and enabled when setupUi returns: the page decides what a file
// shows.
#include <QCoreApplication>

class OvComboBox;
class OvDurationEdit;
class OvSlider;
class QDoubleSpinBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpacerItem;
class QSpinBox;
class QVBoxLayout;
class QWidget;
namespace OvUILIB {
class OvToolButton;
}

class OvProgramFileArgPageForm
{
    Q_DECLARE_TR_FUNCTIONS(OvProgramFileArgPage)
public:
    using Button = OvUILIB::OvToolButton;

    void setupUi(QWidget *page);
    void retranslateUi(QWidget *page);

private:
    void buildTopRows(QWidget *contents);
    void buildBaseGroup(QWidget *contents);
    void buildBaseCutRows(QWidget *base);
    void buildBasePlayRows(QWidget *base);
    void buildBasePictureRows(QWidget *base);
    void buildFoldingGroups(QWidget *contents);
    void buildClipAndTimeCodeGroups(QWidget *contents);

public:

    QVBoxLayout *verticalLayout, *verticalLayout_4, *layout_top, *verticalLayout_3, *verticalLayout_2,
        *verticalLayout_5, *verticalLayout_6, *verticalLayout_8, *verticalLayout_7, *verticalLayout_10,
        *layout_EffectGroup;
    QScrollArea *scrollArea;
    QWidget *scrollAreaWidgetContents, *container_base;
    QSpacerItem *closingSpacer;

    // Top rows.
    QFrame *frame_name, *frame_layer, *frame_pageTurning;
    QLabel *label_13, *label_mediaName, *label_15, *label_58, *label_59, *label_60;
    Button *btn_Lock, *btnMoveToTopLayer, *btnMoveToButtonLayer, *btnMoveUpLayer, *btnMoveDownLayer, *btnPrevPage,
        *btnNextPage, *btnPlayPause;
    QLineEdit *lineEdit_page;

    // Base group.
    QFrame *frame, *frame_MainFile, *frame_MainFiled, *frame_continuePlayProgress, *frame_enableTimeCut,
        *frame_enableOutputPage, *frame_officeDispModel, *frame_startPage, *frame_playstart, *frame_playEnd,
        *frame_playstart_2, *frame_playstart_3, *frame_speedUp, *frame_playMode, *frame_playMode_2, *frame_endMode,
        *frame_endMode_2, *frame_volume, *frame_position, *frame_size, *frame_rotate, *frame_opacity, *frame_2,
        *frame_filealpha_enabled_2, *frame_filealpha_enabled;
    Button *btnBaseGroup, *btnManFile, *checkBox_playFromBeginWhenSwitch, *checkBox_enableTimeCut,
        *checkBox_enableOutputPage, *btnAutoStartPage, *btnSpecifyStartPage, *btnAcquireStartTime,
        *btnRestoreStartTime, *btnAcquireEndTime, *btnRestoreEndTime, *btnVolumCtrl, *btnRestoreRotate,
        *Chk_keepAspect, *Chk_transparent, *checkBox_YC, *checkBox_fileAlpha;
    QLabel *label, *label_MainFile, *label_31, *label_29, *label_39, *label_62, *label_24, *label_35, *label_2,
        *label_4, *label_3, *label_8, *label_30, *label_38, *label_49, *label_21, *label_26, *label_10, *label_5,
        *label_6, *label_7, *label_11, *label_12, *label_22, *label_14, *label_36, *label_16;
    QLineEdit *lineEditPixSize, *lineEdit_Volume, *lineEdit_XAxis, *lineEdit_YAxis, *lineEdit_Width,
        *lineEdit_Height, *lineEdit_Angle, *lineEdit_Opacity;
    OvComboBox *cmbOfficeDispModel, *cmbPlayMode, *cmbEndMode, *cmbPreplanList;
    QSpinBox *spinBox_startPage, *spinBox_playCount;
    OvDurationEdit *timeEdit_PlayPos, *timeEdit_PlayEnd, *timeEdit_LineBegin, *timeEdit_LineLenth,
        *timeEdit_PlayTime;
    OvSlider *slider_speedUp, *slider_volume, *slider_opacity;
    QDoubleSpinBox *dSpinBox_speedUp;

    // The folding groups.
    QFrame *frame_channelMapping, *frame_HSLAA, *frame_HSLAA_2, *frame_CLIP, *frame_timecode;
    Button *btn_Fold, *btn_ChannelMappingRestore, *btn_FoldHsLA, *btn_RestoreHSLA, *btn_FoldMirror,
        *btn_RestoreMirror, *btn_FoldClip, *btn_RestoreClip, *btn_FoldTimeCode, *btn_TimeCodeSend;
    QLabel *label_EffName, *label_EffName_2, *label_EffName_4, *label_EffName_3, *label_EffName_6;
    QFrame *frame_soundCard, *frame_channel, *frame_6, *frame_8, *frame_7, *frame_3, *frame_cut_mode, *frame_mode,
        *frame_5, *frame_9, *frame_10, *frame_11, *frame_timecode_arg0;
    QLabel *label_23, *label_25, *label_9, *label_17, *label_18, *label_63, *label_19, *label_20, *label_27,
        *label_28, *label_EffName_7;
    OvComboBox *cmbSoundCard;
    Button *btnSoundChannelSet, *checkBox_H, *checkBox_V, *btnCutStretch, *radio_Rate, *radio_Pixel;
    OvSlider *slider_L, *slider_BH, *slider_DB, *slider_Top, *slider_Bottom, *slider_Left, *slider_Right;
    QSpinBox *spin_L, *spin_BH, *spin_DB;
    QDoubleSpinBox *spin_Top, *spin_Bottom, *spin_Left, *spin_Right;
    OvDurationEdit *te_timeCodeOffset;
};
