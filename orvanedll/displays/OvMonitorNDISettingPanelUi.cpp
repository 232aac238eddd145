#include "displays/OvMonitorNDISettingPanelUi.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

void OvMonitorNDISettingPanelUi::setupUi(QWidget *panel)
{
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("OvMonitorNDISettingPanel"));
    panel->resize(543, 342);
    verticalLayout = new QVBoxLayout(panel);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    label = new QLabel(panel);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumHeight(40);
    label->setMaximumHeight(40);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSizeF(10.5);
    font.setWeight(75);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    verticalLayout->addWidget(label);

    frame = new QFrame(panel);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("QFrame#frame{border:1px solid #48494c;}"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    verticalLayout_2 = new QVBoxLayout(frame);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    tableWidget = new QTableWidget(frame);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setFixedSize(541, 300);
    tableWidget->setFocusPolicy(Qt::NoFocus);
    tableWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget->setShowGrid(false);
    tableWidget->horizontalHeader()->setDefaultSectionSize(30);
    tableWidget->horizontalHeader()->setStretchLastSection(true);
    tableWidget->verticalHeader()->setVisible(false);
    verticalLayout_2->addWidget(tableWidget);
    verticalLayout->addWidget(frame);

    retranslateUi(panel);
}

void OvMonitorNDISettingPanelUi::retranslateUi(QWidget *panel)
{
    panel->setWindowTitle(QCoreApplication::translate("OvMonitorNDISettingPanel", "OvMonitorNDISettingDlg"));
    label->setText(QCoreApplication::translate("OvMonitorNDISettingPanel", "显示口列表"));
}
