#include "displays/OvMarkScreenUi.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

void OvMarkScreenUi::setupUi(QWidget *mark)
{
    if (mark->objectName().isEmpty())
        mark->setObjectName(QStringLiteral("OvMarkScreen"));
    mark->resize(420, 300);
    verticalLayout = new QVBoxLayout(mark);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    detailFrame = new QFrame(mark);
    detailFrame->setObjectName(QStringLiteral("detailFrame"));
    detailFrame->setStyleSheet(QStringLiteral("QFrame{background:#3c3d41; font-size:24px;}\n"
                                              "QFrame#detailFrame{border:2px solid #2687fe;}"));
    detailFrame->setFrameShape(QFrame::StyledPanel);
    detailFrame->setFrameShadow(QFrame::Raised);
    verticalLayout_2 = new QVBoxLayout(detailFrame);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 6, 0, 6);
    addSpacer();
    version = addRow("version", "horizontalLayout", "label", "label_version", horizontalLayout, label, label_version);
    addSpacer();
    machine = addRow("machine", "horizontalLayout_2", "label_3", "label_machine", horizontalLayout_2, label_3,
                     label_machine);
    addSpacer();
    ip = addRow("ip", "horizontalLayout_3", "label_5", "label_ip", horizontalLayout_3, label_5, label_ip);
    addSpacer();
    index = addRow("index", "horizontalLayout_4", "label_7", "label_index", horizontalLayout_4, label_7, label_index);
    addSpacer();
    verticalLayout->addWidget(detailFrame);
    retranslateUi(mark);
}

void OvMarkScreenUi::addSpacer()
{
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

QFrame *OvMarkScreenUi::addRow(const char *name, const char *layoutName, const char *iconName, const char *textName,
                               QHBoxLayout *&layout, QLabel *&icon, QLabel *&text)
{
    auto *row = new QFrame(detailFrame);
    row->setObjectName(QLatin1String(name));
    row->setMinimumSize(0, 30);
    row->setMaximumSize(16777215, 30);
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->setStyleSheet(QStringLiteral("margin-left:15px;"));
    row->setFrameShape(QFrame::StyledPanel);
    row->setFrameShadow(QFrame::Raised);
    layout = new QHBoxLayout(row);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 16, 0);
    icon = new QLabel(row);
    icon->setObjectName(QLatin1String(iconName));
    icon->setPixmap(QPixmap(QStringLiteral(":/display/Resources/display/icon_mark.png")));
    layout->addWidget(icon);
    text = new QLabel(row);
    text->setObjectName(QLatin1String(textName));
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(text);
    verticalLayout_2->addWidget(row);
    return row;
}

void OvMarkScreenUi::retranslateUi(QWidget *mark)
{
    mark->setWindowTitle(QCoreApplication::translate("OvMarkScreen", "OvMarkScreen"));
    for (QLabel *text : {label_version, label_machine, label_ip, label_index})
        text->setText(QString());
}
