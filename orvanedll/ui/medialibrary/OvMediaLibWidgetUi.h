#pragma once
// The widget tree of the media library panel: the group list on the left;
// on the right the top bar (add and delete, media-type filters, view-mode
// buttons), the tab bar, the sub-group list beside the stack of pages, the
// bottom bar (pre-plan buttons, thumbnail size, list and grid switch) and
// the tool bar (picture optimisation, transcoding assistant). The children
// carry fixed object names, by which code and tests find them.
class OvButtonGroup;
class OvGroupNaviWidget;
class OvSlider;
class OvSubGroupWidget;
class OvTabNaviWidget;
class QFrame;
class QHBoxLayout;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace OvUILIB {
class OvToolButton;
}

class OvMediaLibWidgetUi
{
public:
    void setupUi(QWidget *panel);
    void retranslateUi(QWidget *panel);

    QHBoxLayout *horizontalLayout = nullptr;
    QFrame *frame_5 = nullptr;
    QHBoxLayout *horizontalLayout_10 = nullptr;
    QHBoxLayout *horizontalLayout_9 = nullptr;
    QFrame *frame = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QVBoxLayout *tabLayout = nullptr;
    OvGroupNaviWidget *groupNavi = nullptr;
    QFrame *frame_3 = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QFrame *frame_4 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    OvButtonGroup *addAndDelete = nullptr;
    QFrame *line = nullptr;
    OvButtonGroup *filterWidget = nullptr;
    QFrame *frame_2 = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    OvUILIB::OvToolButton *btnThumbMode = nullptr;
    OvUILIB::OvToolButton *btnListMode = nullptr;
    OvTabNaviWidget *tabNavi = nullptr;
    QHBoxLayout *horizontalLayout_6 = nullptr;
    OvSubGroupWidget *groupSub = nullptr;
    QFrame *frame_7 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QStackedWidget *containerStacked = nullptr;
    QWidget *widget = nullptr;
    QWidget *listView = nullptr;
    QFrame *frame_8 = nullptr;
    QHBoxLayout *horizontalLayout_12 = nullptr;
    QFrame *frame_11 = nullptr;
    QHBoxLayout *horizontalLayout_15 = nullptr;
    OvUILIB::OvToolButton *btnAddPrePlan = nullptr;
    OvUILIB::OvToolButton *btnKV = nullptr;
    QFrame *frame_9 = nullptr;
    QHBoxLayout *horizontalLayout_13 = nullptr;
    OvUILIB::OvToolButton *btnSub = nullptr;
    OvSlider *layoutSizeSlider = nullptr;
    OvUILIB::OvToolButton *btnAdd = nullptr;
    QFrame *frame_10 = nullptr;
    QHBoxLayout *horizontalLayout_14 = nullptr;
    OvUILIB::OvToolButton *btnThumb = nullptr;
    OvUILIB::OvToolButton *btnList = nullptr;
    QFrame *frame_6 = nullptr;
    QHBoxLayout *horizontalLayout_11 = nullptr;
    OvUILIB::OvToolButton *picStateBtn = nullptr;
    OvUILIB::OvToolButton *picDealBtn = nullptr;
    OvUILIB::OvToolButton *picCancelBtn = nullptr;
    OvUILIB::OvToolButton *btn_Assitant = nullptr;
};
