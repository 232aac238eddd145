// The pre-plan page's form: a scroll area of 30-pixel rows (name, shortcut,
// fades, play mode, time code, file list heading) above the file list.
#include "ui/propertypanels/OvPrePlanInfoPage.h"

#include "ui/propertypanels/OvPanelPictures.h"
#include "ui/propertypanels/OvShortcutsDlg.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
const char checkOff[] = ":/settingPanel/Resources/settingPanel/btn_notcheck_dis_nor_hot_pre.png";
const char checkOn[] = ":/settingPanel/Resources/settingPanel/btn_check_dis_nor_hot_pre.png";
const char foldOpen[] = ":/settingPanel/Resources/settingPanel/btn_openfile_dis_nor_hot_pre.png";
const char foldClosed[] = ":/settingPanel/Resources/settingPanel/btn_closefile_dis_nor_hot_pre.png";
const char fieldLook[] = "background-color:#0B0B0B;color:white;border:none;";

QFrame *rowFrame(const char *name, QWidget *parent, QHBoxLayout **layout, int leftMargin = 0, int spacing = -1)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFixedHeight(30);
    frame->setStyleSheet(QStringLiteral("QFrame#%1{background-color:#1D1D1D;}").arg(QLatin1String(name)));
    *layout = new QHBoxLayout(frame);
    (*layout)->setContentsMargins(leftMargin, 0, 0, 0);
    if (spacing >= 0)
        (*layout)->setSpacing(spacing);
    return frame;
}

QLabel *rowLabel(const char *name, QWidget *parent, int minimumWidth)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(minimumWidth);
    label->setStyleSheet(QStringLiteral("color:white;"));
    return label;
}

QDoubleSpinBox *fadeBox(const char *name, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedSize(100, 22);
    box->setStyleSheet(QLatin1String(fieldLook));
    box->setDecimals(1);
    box->setRange(0, 10);
    box->setSingleStep(0.1);
    return box;
}

QTimeEdit *timeEdit(const char *name, QWidget *parent)
{
    auto *edit = new QTimeEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedSize(120, 22);
    edit->setDisplayFormat(QStringLiteral("hh:mm:ss:zzz"));
    edit->setStyleSheet(QLatin1String(fieldLook));
    return edit;
}

OvUILIB::OvToolButton *foldButton(const char *name, QWidget *parent)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(18, 18);
    button->setCheckable(true);
    OvPanelPictures::setCheckPictures(button, QLatin1String(foldOpen), QLatin1String(foldClosed));
    return button;
}

OvUILIB::OvToolButton *checkButton(const char *name, QWidget *parent)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    OvUILIB::setCheckImagesWithText(button, QImage(QLatin1String(checkOff)), QImage(QLatin1String(checkOn)));
    return button;
}
} // namespace

void OvPrePlanInfoPage::setupUi()
{
    setObjectName(QStringLiteral("OvPrePlanInfoPage"));
    resize(341, 497);
    setStyleSheet(QStringLiteral(
        "QFrame{background-color:#0B0B0B;border:none;}"
        "QRadioButton::indicator:checked:disabled{image:url(:/control/Resources/control/btn_selmoshi_dis_nor_hot_pre_02.png);}"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_9"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    scrollArea_prePlanMediaInfo = new QScrollArea(this);
    scrollArea_prePlanMediaInfo->setObjectName(QStringLiteral("scrollArea_prePlanMediaInfo"));
    scrollArea_prePlanMediaInfo->setWidgetResizable(true);
    scrollArea_prePlanMediaInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_prePlanMediaInfo->setFrameShape(QFrame::NoFrame);
    scrollArea_prePlanMediaInfo->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents_prePlanMediaInfo"));
    auto *rows = new QVBoxLayout(contents);
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setSpacing(1);
    rows->setContentsMargins(0, 0, 0, 0);
    scrollArea_prePlanMediaInfo->setWidget(contents);
    outer->addWidget(scrollArea_prePlanMediaInfo);

    QHBoxLayout *row = nullptr;
    rows->addWidget(rowFrame("frame_mediaInfo", contents, &row));
    label_proPlanName = rowLabel("label_proPlanName", contents, 80);
    lineEdit_proPlanName = new QLineEdit(contents);
    lineEdit_proPlanName->setObjectName(QStringLiteral("lineEdit_proPlanName"));
    lineEdit_proPlanName->setFixedSize(223, 22);
    lineEdit_proPlanName->setStyleSheet(QLatin1String(fieldLook));
    row->addWidget(label_proPlanName);
    row->addWidget(lineEdit_proPlanName);
    row->addStretch();

    rows->addWidget(rowFrame("frame_shortcut", contents, &row));
    label_proPlanName_2 = rowLabel("label_proPlanName_2", contents, 80);
    lineEdit_shortCut = new OvShortcutsDlg(contents);
    lineEdit_shortCut->setObjectName(QStringLiteral("lineEdit_shortCut"));
    lineEdit_shortCut->setFixedSize(223, 22);
    lineEdit_shortCut->setStyleSheet(QLatin1String(fieldLook));
    row->addWidget(label_proPlanName_2);
    row->addWidget(lineEdit_shortCut);
    row->addStretch();

    rows->addWidget(rowFrame("frame_effect_2", contents, &row));
    label_proPlanEffect_3 = rowLabel("label_proPlanEffect_3", contents, 80);
    dbSpin_InDuration = fadeBox("dbSpin_InDuration", contents);
    label_3 = rowLabel("label_3", contents, 20);
    row->addWidget(label_proPlanEffect_3);
    row->addWidget(dbSpin_InDuration);
    row->addWidget(label_3);
    row->addStretch();

    rows->addWidget(rowFrame("frame_effect", contents, &row));
    label_proPlanEffect = rowLabel("label_proPlanEffect", contents, 80);
    dbSpin_OutDuration = fadeBox("dbSpin_OutDuration", contents);
    label = rowLabel("label", contents, 20);
    row->addWidget(label_proPlanEffect);
    row->addWidget(dbSpin_OutDuration);
    row->addWidget(label);
    row->addStretch();

    frame_playmode = rowFrame("frame_playmode", contents, &row);
    rows->addWidget(frame_playmode);
    label_playMode = rowLabel("label_playMode", contents, 76);
    label_playMode->setFixedWidth(76);
    btnNormal = new OvUILIB::OvToolButton(contents);
    btnNormal->setObjectName(QStringLiteral("btnNormal"));
    btnInsert = new OvUILIB::OvToolButton(contents);
    btnInsert->setObjectName(QStringLiteral("btnInsert"));
    row->addWidget(label_playMode);
    row->addWidget(btnNormal);
    row->addWidget(btnInsert);
    row->addStretch();

    rows->addWidget(rowFrame("frame_timecode", contents, &row));
    btn_FoldTimeCode = foldButton("btn_FoldTimeCode", contents);
    label_EffName_8 = rowLabel("label_EffName_8", contents, 90);
    btn_TimeCodeSend = checkButton("btn_TimeCodeSend", contents);
    btn_TimeCodeSend->setFixedSize(18, 18);
    row->addWidget(btn_FoldTimeCode);
    row->addWidget(label_EffName_8);
    row->addStretch();
    row->addWidget(btn_TimeCodeSend);
    row->addStretch();

    frame_timecode_arg0 = rowFrame("frame_timecode_arg0", contents, &row, 20, 6);
    rows->addWidget(frame_timecode_arg0);
    label_EffName_7 = rowLabel("label_EffName_7", contents, 0);
    te_timeCodeOffset = timeEdit("te_timeCodeOffset", contents);
    row->addWidget(label_EffName_7);
    row->addWidget(te_timeCodeOffset);
    row->addStretch();

    frame_timecode_arg1 = rowFrame("frame_timecode_arg1", contents, &row, 20, 6);
    rows->addWidget(frame_timecode_arg1);
    btn_TimeCodeLoop = checkButton("btn_TimeCodeLoop", contents);
    btn_TimeCodeLoop->setMinimumWidth(100);
    btn_TimeCodeLoop->setMaximumWidth(350);
    te_timeCodeLoop = timeEdit("te_timeCodeLoop", contents);
    te_timeCodeLoop->setMinimumTime(QTime(0, 0, 10, 0));
    row->addWidget(btn_TimeCodeLoop);
    row->addWidget(te_timeCodeLoop);
    row->addStretch();

    rows->addWidget(rowFrame("frame_timecode_2", contents, &row));
    btn_FoldFileList = foldButton("btn_FoldFileList", contents);
    label_EffName_9 = rowLabel("label_EffName_9", contents, 90);
    row->addWidget(btn_FoldFileList);
    row->addWidget(label_EffName_9);
    row->addStretch();

    verticalLayout_prePlanMediaInfo = new QVBoxLayout;
    verticalLayout_prePlanMediaInfo->setObjectName(QStringLiteral("verticalLayout_prePlanMediaInfo"));
    rows->addLayout(verticalLayout_prePlanMediaInfo, 1);
    retranslateUi();
}

void OvPrePlanInfoPage::retranslateUi()
{
    label_proPlanName->setText(tr("预案名称"));
    label_proPlanName_2->setText(tr("快捷键\u3000"));
    label_proPlanEffect_3->setText(tr("淡入"));
    label_3->setText(tr("秒"));
    label_proPlanEffect->setText(tr("淡出"));
    label->setText(tr("秒"));
    label_playMode->setText(tr("播放模式"));
    btnNormal->setText(tr("主节目"));
    btnInsert->setText(tr("插播"));
    label_EffName_8->setText(tr("发送时间码"));
    label_EffName_7->setText(tr("偏移时间："));
    btn_TimeCodeLoop->setText(tr("循环，周期："));
    // Wide enough for its text in either language beside its check picture.
    btn_TimeCodeLoop->setMinimumWidth(
        qBound(100, btn_TimeCodeLoop->fontMetrics().horizontalAdvance(btn_TimeCodeLoop->text()) + 28, 350));
    label_EffName_9->setText(tr("文件列表"));
}
