#include "control/centralcontrol/OvCentralCtrlWidgetForm.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pageform_detail {
const QString whiteText = QStringLiteral("color: #d5d5d5;\nfont: 14px \"微软雅黑\";");
const QString greyText = QStringLiteral("color: #999999;\nfont: 14px \"微软雅黑\";");

QLabel *styledLabel(const QString &text, QWidget *parent, const char *name, const QString &look)
{
    auto *made = new QLabel(text, parent);
    made->setObjectName(QLatin1String(name));
    made->setFixedHeight(19);
    made->setStyleSheet(look);
    return made;
}

QLabel *pictureLabel(QWidget *parent, const char *name, int width, bool scaled)
{
    auto *made = new QLabel(parent);
    made->setObjectName(QLatin1String(name));
    made->setFixedSize(width, 24);
    made->setScaledContents(scaled);
    made->setCursor(Qt::PointingHandCursor);
    return made;
}

OvUILIB::OvToolButton *fileButton(QWidget *parent, const char *name, const QString &strip, const QString &tip)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(18, 18);
    button->setToolTip(tip);
    OvUILIB::setButtonImage(button, OvUILIB::buttonPicture(strip));
    return button;
}
} // namespace pageform_detail
using namespace pageform_detail;

void OvCentralCtrlWidgetForm::setupUi(QWidget *page)
{
    page->setObjectName(QStringLiteral("OvCentralCtrlWidget"));
    page->resize(1105, 588);
    page->setStyleSheet(QStringLiteral("color: #d5d5d5;"));
    auto *verticalLayout_2 = new QVBoxLayout(page);
    verticalLayout_2->setSpacing(25);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    auto *name = new QHBoxLayout;
    name->setSpacing(15);
    label = styledLabel(tr("平台名称:"), page, "label", whiteText);
    label_title = pictureLabel(page, "label_title", 274, true);
    label_title->setToolTip(tr("点击选择平台名称图片"));
    label_3 = styledLabel(tr("建议尺寸524*46,png"), page, "label_3", greyText);
    name->addWidget(label);
    name->addWidget(label_title);
    name->addWidget(label_3);
    top->addLayout(name);
    top->addSpacing(50);
    auto *logo = new QHBoxLayout;
    logo->setSpacing(15);
    label_2 = styledLabel(tr("logo:"), page, "label_2", whiteText);
    label_logo = pictureLabel(page, "label_logo", 180, false);
    label_logo->setToolTip(tr("点击选择logo图片"));
    label_4 = styledLabel(tr("建议尺寸300*40,png"), page, "label_4", greyText);
    logo->addWidget(label_2);
    logo->addWidget(label_logo);
    logo->addWidget(label_4);
    top->addLayout(logo);
    top->addStretch();
    btnImport = fileButton(page, "btnImport", QStringLiteral(":/dialog/Resources/dialog/btn_daoru_dis_nor_hot_pre.png"),
                           tr("导入配置"));
    btnExport = fileButton(page, "btnExport", QStringLiteral(":/dialog/Resources/dialog/btn_daochu_dis_nor_hot_pre.png"),
                           tr("导出配置"));
    top->addWidget(btnImport);
    top->addWidget(btnExport);
    top->addSpacing(5);
    verticalLayout_2->addLayout(top);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(15);
    frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedWidth(158);
    frame->setStyleSheet(QStringLiteral("QFrame#frame{border:1px solid #666666;}\ncolor: #eeeeee;"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *verticalLayout = new QVBoxLayout(frame);
    verticalLayout->setSpacing(8);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    frame_2 = new QFrame(frame);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setStyleSheet(QStringLiteral("background-color: #255085;"));
    frame_2->setFrameShape(QFrame::StyledPanel);
    frame_2->setFrameShadow(QFrame::Raised);
    auto *head = new QHBoxLayout(frame_2);
    head->setSpacing(0);
    head->setContentsMargins(10, 0, 10, 0);
    label_5 = new QLabel(tr("模块列表"), frame_2);
    label_5->setObjectName(QStringLiteral("label_5"));
    label_5->setFixedHeight(30);
    btnAddModule = new QPushButton(frame_2);
    btnAddModule->setObjectName(QStringLiteral("btnAddModule"));
    btnAddModule->setFixedSize(12, 12);
    btnAddModule->setStyleSheet(QStringLiteral("background:transparent;"));
    btnAddModule->setIcon(QIcon(QStringLiteral(":/centralctrl/Resources/centerControl/icon_add.png")));
    btnAddModule->setAutoDefault(false);
    btnAddModule->setToolTip(tr("添加模块"));
    head->addWidget(label_5);
    head->addStretch();
    head->addWidget(btnAddModule);
    verticalLayout->addWidget(frame_2);
    listWidget = new QListWidget(frame);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setStyleSheet(QStringLiteral(
        "border:0px;\nQListView::item{\n\toutter:0px;\n\theight:30px;\n}\n\n"
        "QListView::item:selected:active{background:#304d67; color:#eeeeee; }\n"
        "QListView::item:selected:!active{background:#304d67;color:#eeeeee;}"));
    listWidget->setDropIndicatorShown(false);
    listWidget->setDragEnabled(false);
    listWidget->setDragDropMode(QAbstractItemView::NoDragDrop);
    listWidget->setDefaultDropAction(Qt::MoveAction);
    verticalLayout->addWidget(listWidget);
    bottom->addWidget(frame);
    stackedWidget = new QStackedWidget(page);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // Narrower on a small screen: the splicer panel scrolls, the common
    // panel's command box narrows.
    stackedWidget->setMinimumWidth(780);
    bottom->addWidget(stackedWidget, 1);
    verticalLayout_2->addLayout(bottom, 1);
}
