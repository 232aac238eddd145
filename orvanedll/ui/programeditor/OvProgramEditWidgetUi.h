#pragma once
// The widget tree of the program editing area: the head bar (work-mode,
// KV, pre-edit output and black buttons), the render area with its stacked
// pages (the black page first, then one canvas editor per stage) and the
// bottom bar (program list, play group, volume, time-code read-out). The
// children carry fixed object names, by which code and tests find them.
#include <QString>

class OvPushButton;
class OvSlider;
class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace OvUILIB {
class OvToolButton;
}

class OvProgramEditWidgetUi
{
public:
    void setupUi(QWidget *panel);
    // Texts in the current language.
    void retranslateUi(QWidget *panel);

    // The work-mode tabs' full width, and the has-file mark the pre-edit tab
    // draws left of its text with a gap either side.
    static constexpr int modeTabWidth = 165;
    static constexpr int modeTabMarkSide = 12;
    static constexpr int modeTabMarkGap = 4;
    // The least width in which a tab shows its text and the mark whole.
    static int modeTabMinimumWidth(const OvUILIB::OvToolButton *tab);
    // Where the mark goes in a tab of that width: left of the centred text.
    static int modeTabMarkLeft(int tabWidth, int textWidth);

    QVBoxLayout *mainLayout = nullptr;
    QFrame *frame_head = nullptr;
    QHBoxLayout *headLayout = nullptr;
    OvUILIB::OvToolButton *btnMonitorEdit = nullptr;
    OvUILIB::OvToolButton *btn_J4 = nullptr;
    OvUILIB::OvToolButton *btn_W6 = nullptr;
    QButtonGroup *J4W6Group = nullptr;
    OvUILIB::OvToolButton *realModeButton = nullptr;
    OvUILIB::OvToolButton *preModeButton = nullptr;
    QButtonGroup *projectModeGroup = nullptr;
    OvUILIB::OvToolButton *btnKVRed = nullptr;
    OvUILIB::OvToolButton *btnKVGreen = nullptr;
    OvUILIB::OvToolButton *btnKVBlue = nullptr;
    QFrame *frame_output = nullptr;
    OvUILIB::OvToolButton *btnOutput_Keepprogress = nullptr;
    QFrame *line = nullptr;
    OvUILIB::OvToolButton *btnOutput_menu = nullptr;
    OvUILIB::OvToolButton *pBtnBlack = nullptr;

    QFrame *frame_2 = nullptr;
    QStackedWidget *renderStack = nullptr;
    QWidget *blackPage = nullptr;
    QLabel *blackLabel = nullptr;

    QFrame *frame = nullptr;
    QHBoxLayout *bottomLayout = nullptr;
    QHBoxLayout *leftGroupLayout = nullptr;
    OvUILIB::OvToolButton *btnMonitorList = nullptr;
    OvPushButton *btnProgListVisible = nullptr;
    QLabel *lblProgName = nullptr;
    QButtonGroup *playCtrlbuttonGroup = nullptr;
    OvUILIB::OvToolButton *m_pBtnPause = nullptr;
    OvUILIB::OvToolButton *m_pBtnPlay = nullptr;
    OvUILIB::OvToolButton *m_pBtnPlayStop = nullptr;
    QHBoxLayout *volumeLayout = nullptr;
    OvUILIB::OvToolButton *btnVolumCtrl = nullptr;
    OvSlider *volumSlider = nullptr;
    QLabel *lbTcHead = nullptr;
    QLabel *lbTcString = nullptr;

private:
    void setupHead(QWidget *panel);
    void setupRenderArea(QWidget *panel);
    void setupBottom(QWidget *panel);
};
