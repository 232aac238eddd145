#include "ui/medialibrary/OvMediaLibWidgetUi.h"

#include "ui/OvButtonGroup.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvSubGroupWidget.h"
#include "ui/medialibrary/OvTabNaviWidget.h"

#include "widgets/OvToolButton.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

template <class Box>
Box *namedLayout(QWidget *parent, const char *name, int spacing)
{
    auto *box = new Box(parent);
    box->setObjectName(QLatin1String(name));
    box->setSpacing(spacing);
    return box;
}

template <class Box>
Box *namedLayout(const char *name, int spacing)
{
    auto *box = new Box();
    box->setObjectName(QLatin1String(name));
    box->setSpacing(spacing);
    return box;
}

QFrame *namedFrame(QWidget *parent, const char *name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

OvUILIB::OvToolButton *fixedButton(QWidget *parent, const char *name, int width, int height)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, height);
    return button;
}

QSpacerItem *expanding()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

void OvMediaLibWidgetUi::setupUi(QWidget *panel)
{
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("OvMediaLibWidget"));
    panel->resize(788, 458);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    panel->setStyleSheet(QString());
    horizontalLayout = namedLayout<QHBoxLayout>(panel, "horizontalLayout", 0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    frame_5 = namedFrame(panel, "frame_5");
    frame_5->setFrameShape(QFrame::NoFrame);
    frame_5->setLineWidth(0);
    frame_5->setStyleSheet(QStringLiteral("/*QFrame#frame_5{background:rgb(0, 0, 0);}*/"));
    horizontalLayout_10 = namedLayout<QHBoxLayout>(frame_5, "horizontalLayout_10", 0);
    horizontalLayout_10->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_9 = namedLayout<QHBoxLayout>("horizontalLayout_9", 0);

    frame = namedFrame(frame_5, "frame");
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The list's own size hint is wider than its rows need; the column keeps
    // to its least width and leaves the rest to the pages.
    frame->setFixedWidth(150);
    horizontalLayout_3 = namedLayout<QHBoxLayout>(frame, "horizontalLayout_3", 0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    tabLayout = namedLayout<QVBoxLayout>("tabLayout", 0);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    groupNavi = new OvGroupNaviWidget(frame);
    groupNavi->setObjectName(QStringLiteral("groupNavi"));
    groupNavi->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    groupNavi->setFixedWidth(150);
    tabLayout->addWidget(groupNavi);
    horizontalLayout_3->addLayout(tabLayout);
    horizontalLayout_9->addWidget(frame);

    frame_3 = namedFrame(frame_5, "frame_3");
    frame_3->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    frame_3->setFrameShape(QFrame::NoFrame);
    verticalLayout_3 = namedLayout<QVBoxLayout>(frame_3, "verticalLayout_3", 0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2 = namedLayout<QVBoxLayout>("verticalLayout_2", 0);

    frame_4 = namedFrame(frame_3, "frame_4");
    frame_4->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    frame_4->setFrameShape(QFrame::Panel);
    frame_4->setFrameShadow(QFrame::Sunken);
    frame_4->setMidLineWidth(1);
    frame_4->setStyleSheet(QStringLiteral(
        "QFrame#frame_4{border-top:0px;border-left:0px;border-right:0px;"
        "border-bottom:1px solid rgb(0, 0, 0);background:#1D1D1D;}"));
    horizontalLayout_2 = namedLayout<QHBoxLayout>(frame_4, "horizontalLayout_2", 11);
    horizontalLayout_2->setContentsMargins(17, 2, 0, 2);
    addAndDelete = new OvButtonGroup(frame_4);
    addAndDelete->setObjectName(QStringLiteral("addAndDelete"));
    addAndDelete->setFixedSize(74, 34);
    horizontalLayout_2->addWidget(addAndDelete);
    line = namedFrame(frame_4, "line");
    line->setFrameShape(QFrame::VLine);
    line->setFixedSize(1, 17);
    line->setStyleSheet(QStringLiteral("border:1px solid rgb(54, 54, 54)"));
    horizontalLayout_2->addWidget(line);
    filterWidget = new OvButtonGroup(frame_4);
    filterWidget->setObjectName(QStringLiteral("filterWidget"));
    filterWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    filterWidget->setFixedHeight(34);
    filterWidget->setStyleSheet(QStringLiteral("background: #1D1D1D;"));
    horizontalLayout_2->addWidget(filterWidget);
    frame_2 = namedFrame(frame_4, "frame_2");
    frame_2->setFrameShape(QFrame::NoFrame);
    horizontalLayout_4 = namedLayout<QHBoxLayout>(frame_2, "horizontalLayout_4", 0);
    horizontalLayout_4->setContentsMargins(10, 2, 2, 2);
    btnThumbMode = fixedButton(frame_2, "btnThumbMode", 35, 35);
    btnListMode = fixedButton(frame_2, "btnListMode", 35, 35);
    horizontalLayout_4->addWidget(btnThumbMode);
    horizontalLayout_4->addWidget(btnListMode);
    horizontalLayout_2->addWidget(frame_2);
    verticalLayout_2->addWidget(frame_4);

    tabNavi = new OvTabNaviWidget(frame_3);
    tabNavi->setObjectName(QStringLiteral("tabNavi"));
    tabNavi->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    tabNavi->setFixedHeight(32);
    verticalLayout_2->addWidget(tabNavi);

    horizontalLayout_6 = namedLayout<QHBoxLayout>("horizontalLayout_6", 0);
    groupSub = new OvSubGroupWidget(frame_3);
    groupSub->setObjectName(QStringLiteral("groupSub"));
    groupSub->setFixedWidth(30);
    horizontalLayout_6->addWidget(groupSub);
    frame_7 = namedFrame(frame_3, "frame_7");
    frame_7->setFrameShape(QFrame::StyledPanel);
    frame_7->setFrameShadow(QFrame::Raised);
    frame_7->setLineWidth(0);
    verticalLayout = namedLayout<QVBoxLayout>(frame_7, "verticalLayout", 0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    containerStacked = new QStackedWidget(frame_7);
    containerStacked->setObjectName(QStringLiteral("containerStacked"));
    containerStacked->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    containerStacked->setLineWidth(1);
    widget = new QWidget();
    widget->setObjectName(QStringLiteral("widget"));
    containerStacked->addWidget(widget);
    listView = new QWidget();
    listView->setObjectName(QStringLiteral("listView"));
    containerStacked->addWidget(listView);
    verticalLayout->addWidget(containerStacked);

    frame_8 = namedFrame(frame_7, "frame_8");
    frame_8->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    frame_8->setFixedHeight(28);
    frame_8->setStyleSheet(QStringLiteral("background-color: #1d1d1d;"));
    frame_8->setFrameShape(QFrame::StyledPanel);
    frame_8->setFrameShadow(QFrame::Raised);
    frame_8->setLineWidth(0);
    horizontalLayout_12 = namedLayout<QHBoxLayout>(frame_8, "horizontalLayout_12", 6);
    const QMargins defaults = horizontalLayout_12->contentsMargins();
    horizontalLayout_12->setContentsMargins(2, 1, defaults.right(), defaults.bottom());
    frame_11 = namedFrame(frame_8, "frame_11");
    frame_11->setFixedWidth(56);
    frame_11->setMinimumHeight(28);
    horizontalLayout_15 = namedLayout<QHBoxLayout>(frame_11, "horizontalLayout_15", 0);
    horizontalLayout_15->setContentsMargins(8, 0, 0, 0);
    btnAddPrePlan = fixedButton(frame_11, "btnAddPrePlan", 18, 18);
    horizontalLayout_15->addWidget(btnAddPrePlan);
    horizontalLayout_15->addItem(expanding());
    btnKV = fixedButton(frame_11, "btnKV", 20, 20);
    horizontalLayout_15->addWidget(btnKV);
    horizontalLayout_12->addWidget(frame_11);
    horizontalLayout_12->addItem(expanding());
    frame_9 = namedFrame(frame_8, "frame_9");
    frame_9->setFixedSize(200, 28);
    horizontalLayout_13 = namedLayout<QHBoxLayout>(frame_9, "horizontalLayout_13", 0);
    horizontalLayout_13->setContentsMargins(0, 0, 0, 0);
    btnSub = fixedButton(frame_9, "btnSub", 15, 15);
    layoutSizeSlider = new OvSlider(frame_9);
    layoutSizeSlider->setObjectName(QStringLiteral("layoutSizeSlider"));
    layoutSizeSlider->setFixedSize(114, 12);
    layoutSizeSlider->setOrientation(Qt::Horizontal);
    layoutSizeSlider->setMaximum(2);
    layoutSizeSlider->setPageStep(1);
    layoutSizeSlider->setStyleSheet(QStringLiteral(
        "QSlider::handle:horizontal{width:12px;height:12px;margin:0px;border-radius:2px;background:#abb0b3;"
        "image:url(:/control/Resources/control/icon_huakuai2.png);}"
        "QSlider::add-page:horizontal{background:#3d3d3d;height:1px;margin:5px 0px;}"
        "QSlider::sub-page:horizontal{background:#abb0b3;height:1px;margin:5px 0px;}"
        "QSlider::groove:horizontal{height:12px;background:transparent;}"));
    btnAdd = fixedButton(frame_9, "btnAdd", 15, 15);
    horizontalLayout_13->addWidget(btnSub);
    horizontalLayout_13->addWidget(layoutSizeSlider);
    horizontalLayout_13->addWidget(btnAdd);
    horizontalLayout_12->addWidget(frame_9);
    frame_10 = namedFrame(frame_8, "frame_10");
    frame_10->setFixedHeight(28);
    horizontalLayout_14 = namedLayout<QHBoxLayout>(frame_10, "horizontalLayout_14", 10);
    horizontalLayout_14->setContentsMargins(0, 0, 0, 0);
    btnThumb = fixedButton(frame_10, "btnThumb", 16, 16);
    btnThumb->setLayoutDirection(Qt::RightToLeft);
    btnList = fixedButton(frame_10, "btnList", 16, 16);
    btnList->setLayoutDirection(Qt::RightToLeft);
    horizontalLayout_14->addWidget(btnThumb);
    horizontalLayout_14->addWidget(btnList);
    horizontalLayout_12->addWidget(frame_10);
    verticalLayout->addWidget(frame_8);

    frame_6 = namedFrame(frame_7, "frame_6");
    frame_6->setFixedHeight(28);
    frame_6->setStyleSheet(QStringLiteral("background-color: #1d1d1d;"));
    horizontalLayout_11 = namedLayout<QHBoxLayout>(frame_6, "horizontalLayout_11", 5);
    horizontalLayout_11->setContentsMargins(10, 0, 6, 0);
    picStateBtn = fixedButton(frame_6, "picStateBtn", 26, 26);
    picStateBtn->setStyleSheet(QStringLiteral("color: rgb(240, 240, 240);"));
    horizontalLayout_11->addWidget(picStateBtn);
    horizontalLayout_11->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    picDealBtn = fixedButton(frame_6, "picDealBtn", 26, 26);
    picCancelBtn = fixedButton(frame_6, "picCancelBtn", 26, 26);
    horizontalLayout_11->addWidget(picDealBtn);
    horizontalLayout_11->addWidget(picCancelBtn);
    horizontalLayout_11->addItem(expanding());
    btn_Assitant = fixedButton(frame_6, "btn_Assitant", 20, 20);
    horizontalLayout_11->addWidget(btn_Assitant);
    verticalLayout->addWidget(frame_6);

    horizontalLayout_6->addWidget(frame_7);
    verticalLayout_2->addLayout(horizontalLayout_6);
    verticalLayout_3->addLayout(verticalLayout_2);
    horizontalLayout_9->addWidget(frame_3);
    horizontalLayout_10->addLayout(horizontalLayout_9);
    horizontalLayout->addWidget(frame_5);
    retranslateUi(panel);
}

void OvMediaLibWidgetUi::retranslateUi(QWidget *panel)
{
    panel->setWindowTitle(QCoreApplication::translate("OvMediaLibWidget", "媒体库"));
    btnThumbMode->setToolTip(QCoreApplication::translate("OvMediaLibWidget", "缩略图"));
    btnListMode->setToolTip(QCoreApplication::translate("OvMediaLibWidget", "列表"));
}
