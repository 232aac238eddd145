#include "dialogs/OvFrameDialogUi.h"

#include "widgets/OvToolButton.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

void OvFrameDialogUi::setupUi(QWidget *frame)
{
    if (frame->objectName().isEmpty())
        frame->setObjectName(QStringLiteral("OvFrameDialog"));
    frame->resize(509, 366);
    frame->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";"));

    verticalLayout = new QVBoxLayout(frame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(2, 2, 2, 2);

    header = new QFrame(frame);
    header->setObjectName(QStringLiteral("header"));
    header->setFixedHeight(28);
    header->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    header->setAttribute(Qt::WA_TranslucentBackground);
    header->setMouseTracking(true);
    horizontalLayout_2 = new QHBoxLayout(header);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(8);
    horizontalLayout_2->setContentsMargins(16, 0, 10, 2);
    label = new QLabel(header);
    label->setObjectName(QStringLiteral("label"));
    label->setAttribute(Qt::WA_TranslucentBackground);
    horizontalLayout_2->addWidget(label);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    max = new OvUILIB::OvToolButton(header);
    max->setObjectName(QStringLiteral("max"));
    max->setFixedSize(24, 24);
    QFont maxFont(QStringLiteral("微软雅黑"));
    maxFont.setWeight(50);
    maxFont.setBold(false);
    maxFont.setItalic(false);
    max->setFont(maxFont);
    max->hide();
    horizontalLayout_2->addWidget(max);
    close = new OvUILIB::OvToolButton(header);
    close->setObjectName(QStringLiteral("close"));
    close->setFixedSize(24, 24);
    horizontalLayout_2->addWidget(close);
    verticalLayout->addWidget(header);

    centralFrame = new QFrame(frame);
    centralFrame->setObjectName(QStringLiteral("centralFrame"));
    centralFrame->setMouseTracking(true);
    centralLayout = new QHBoxLayout(centralFrame);
    centralLayout->setContentsMargins(20, 26, 20, 26);
    verticalLayout->addWidget(centralFrame);

    notifyFrame = new QFrame(frame);
    notifyFrame->setObjectName(QStringLiteral("notifyFrame"));
    notifyFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    notifyFrame->setFixedHeight(30);
    notifyFrame->setFrameShape(QFrame::StyledPanel);
    notifyFrame->setFrameShadow(QFrame::Raised);
    horizontalLayout_4 = new QHBoxLayout(notifyFrame);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    neverNotify = new OvUILIB::OvToolButton(notifyFrame);
    neverNotify->setObjectName(QStringLiteral("neverNotify"));
    neverNotify->setFixedSize(120, 24);
    neverNotify->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    horizontalLayout_4->addWidget(neverNotify);
    horizontalLayout_4->addItem(new QSpacerItem(193, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    notifyFrame->hide();
    verticalLayout->addWidget(notifyFrame);

    buttonGroup = new QFrame(frame);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    buttonGroup->setFixedHeight(55);
    verticalLayout->addWidget(buttonGroup);

    retranslateUi(frame);
}

void OvFrameDialogUi::retranslateUi(QWidget *)
{
    label->setText(QStringLiteral("Titile"));
    max->setToolTip(QCoreApplication::translate("OvFrameDialog", "最大化"));
    max->setText(QString());
    close->setToolTip(QCoreApplication::translate("OvFrameDialog", "关闭"));
    close->setText(QString());
    neverNotify->setText(QCoreApplication::translate("OvFrameDialog", "不再提醒"));
}
