#pragma once
// The form of the output and screen editor: one pointer per widget, built
// by setupUi, every visible text set by retranslateUi. The form connects
// nothing; the editor's construction connects the controls.
#include <QCoreApplication>
#include <QtGlobal>

class OvListHeaderBar;
class OvPaintedFieldRow;
class OvPasswordWidget;
class OvRenderEditWidget;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QStackedWidget;
class QWidget;
namespace OvUILIB {
class OvOrderListWidget;
class OvPictureButtonFrame;
class OvToolButton;
}

namespace Ui {

class OvMonitorEditWidget
{
    // The form's texts belong to the editor widget it is set up on.
    Q_DECLARE_TR_FUNCTIONS(OvMonitorEditWidget)

public:
    void setupUi(QWidget *editor);
    void retranslateUi(QWidget *editor);
    // The four-corner page (`page_2`) is made empty with the form and filled
    // the first time it is about to show: most opens never show it. Until
    // then its rows, labels and spin boxes are null.
    void buildVertexPage();
    bool hasVertexPage() const { return frame_2 != nullptr; }
    // The physical-area row (`frame_physicDisplay`) of the mapping panel
    // shows only for an output, and is made hidden the first time one needs
    // it; until then it and its fields are null.
    void buildPhysicalRow();
    bool hasPhysicalRow() const { return frame_physicDisplay != nullptr; }
    // The display-machine row (`frame_msMap_Display`, with `lineEdit_ip`,
    // `frmPwd` and `btnFind`) shows only for an output on another machine,
    // and is made hidden the first time one needs it; until then null.
    void buildDisplayRow();
    bool hasDisplayRow() const { return frame_msMap_Display != nullptr; }
    // The display-output row (`frame_displayOutPut`, with `comboBox_output`,
    // `btnW2Setting` and `comboBox_SplicingMode`) of the mapping panel shows
    // only for an output, and is made hidden the first time one needs it;
    // until then it and its fields are null.
    void buildOutputRow();
    bool hasOutputRow() const { return frame_displayOutPut != nullptr; }
    // The merge-file row (`frame_MergeFile`, with `edit_MergeFile` and
    // `btn_MergeFile`) of the layout panel shows only for a screen of that
    // correction, and is made hidden the first time one needs it; until
    // then null.
    void buildMergeRow();
    bool hasMergeRow() const { return frame_MergeFile != nullptr; }
    // The spin box of a painted field, made when first asked for (as a
    // click or Tab makes it); null when no painted row has that field.
    QSpinBox *fieldEditor(const QString &name) const;

    // control column; the list headers paint their pictures and buttons
    // ("btnAddMonitor"; "btnMoveDown", "btnMoveUp", "btnAddScreen")
    QFrame *frame_control, *frame_3, *frame_4;
    OvListHeaderBar *frame_monitor, *frame_screen;
    QLabel *label_monitor, *label_screen;
    QListWidget *listWidget_monitor;
    OvUILIB::OvOrderListWidget *listWidget_screen;
    QSplitter *splitter_Edit;

    // mapping side
    QFrame *frame_msMapEdit, *frame_5, *frame_leftPanel;
    QGroupBox *groupBox;
    OvRenderEditWidget *renderWidget_msMapEdit;
    QScrollArea *scrollArea;
    QWidget *scrollAreaWidgetContents;
    // The name row paints its text ("label_14").
    OvPaintedFieldRow *frame_msMapEditName;
    QFrame *frame_9, *frame_10, *frame_msMap_Display, *frame, *frame_displayOutPut,
        *frame_physicDisplay, *frame_msMap_rotate;
    // The position row paints its texts ("label_4"; "label_6" to "label_9")
    // and fields ("spinBox_left_x", "_y", "_w", "_h").
    OvPaintedFieldRow *frame_msMapEditPos;
    QLabel *label_display, *lblPwd, *label_3, *label_21, *label_22, *label_24, *label_25, *label_26,
        *label_rotate;
    QLineEdit *lineEdit_name, *lineEdit_ip, *lineEdit_rotate;
    OvUILIB::OvToolButton *chkLocal, *btnFind, *btnW2Setting, *chk_physical;
    QPushButton *btnDisplayMark;
    OvPasswordWidget *frmPwd;
    QComboBox *comboBox_output, *comboBox_SplicingMode;
    QSpinBox *spinBox_phy_x, *spinBox_phy_y, *spinBox_phy_w, *spinBox_phy_h;

    // layout side
    QFrame *frame_screenEffect, *frame_screenEffectWidget, *frame_rightPanel;
    QGroupBox *groupBox_2;
    OvRenderEditWidget *renderWidget_ScreenEffectEdit;
    QScrollArea *scrollArea_2;
    QWidget *scrollAreaWidgetContents_2;
    // The angle, position and size rows paint their texts and fields:
    // "label_rotate_2", "spin_right_angle" and "label_degree"; "label_pos", "label_xPos",
    // "spin_right_x", "label_yPos" and "spin_right_y"; "label_size",
    // "label_width", "spin_right_w", "label_hight" and "spin_right_h". The
    // angle and size rows paint their reset buttons too ("pBtnResetAngle";
    // "pBtnResize", "pBtnRestoreFromLeft").
    OvPaintedFieldRow *frame_rotate, *frame_pos, *frame_size;
    // The correction row paints its text ("label_23").
    OvPaintedFieldRow *frame_Correct;
    QFrame *frame_MergeFile, *frame_info, *frame_2, *frame_6, *frame_7, *frame_8;
    QLabel *label_27, *label_physicsSize;
    QLabel *label, *label_2, *label_10, *label_11, *label_12, *label_13, *label_15, *label_16, *label_17, *label_18,
        *label_19, *label_20;
    QComboBox *cmb_Correct;
    OvUILIB::OvToolButton *btnRestoreSpecial;
    QPushButton *btn_Correct, *btn_MergeFile;
    QLineEdit *edit_MergeFile;
    QStackedWidget *specialStacked;
    QWidget *page, *page_2;
    QSpinBox *spin_p1_x, *spin_p1_y, *spin_p2_x, *spin_p2_y, *spin_p3_x, *spin_p3_y, *spin_p4_x, *spin_p4_y;

private:
    void setupControlColumn(QWidget *editor, QHBoxLayout *top);
    void setupMappingSide();
    void setupMappingPanel();
    void setupLayoutSide();
    void setupLayoutPanel();
    void retranslateVertexPage();
    void retranslatePhysicalRow();
    void retranslateDisplayRow();
    void retranslateMergeRow();
    void retranslateOutputRow();
};

} // namespace Ui
