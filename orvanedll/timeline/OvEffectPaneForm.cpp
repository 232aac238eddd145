#include "timeline/OvEffectPaneForm.h"

#include "timeline/OvTimeLineGlyphs.h"

#include "widgets/OvToolButton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

const QString OvEffectPaneForm::collapsedPicture = QStringLiteral("btn_upjiemu_dis_nor_hot_pre.png");
const QString OvEffectPaneForm::expandedPicture = QStringLiteral("btn_downjiemu_dis_nor_hot_pre.png");
const QString OvEffectPaneForm::settingPicture = QStringLiteral("btn_canshubtn_dis_nor_hot_pre.png");

namespace {
const QString labelStyle = QStringLiteral("font-size: 12px; color: #bbbbbb;");
}

void OvEffectPaneForm::setupUi(QWidget *header)
{
    header->setObjectName(QStringLiteral("OvEffectPane"));
    header->setMinimumHeight(stripHeight);
    topPane = new QWidget(header);
    topPane->setObjectName(QStringLiteral("topPane"));
    topPane->setGeometry(0, 0, 181, stripHeight);
    topPane->setFixedHeight(stripHeight);
    // The strip is as wide as the header, whatever the column's width.
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topPane);
    column->addStretch();
    horizontalLayout = new QHBoxLayout(topPane);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(10, 0, 10, 0);
    indent = new QLabel(topPane);
    indent->setObjectName(QStringLiteral("indent"));
    indent->setFixedWidth(35);
    extend = new OvUILIB::OvToolButton(topPane);
    extend->setObjectName(QStringLiteral("extend"));
    extend->setFixedSize(14, 14);
    name = new QLabel(topPane);
    name->setObjectName(QStringLiteral("name"));
    name->setStyleSheet(labelStyle);
    value = new QLabel(topPane);
    value->setObjectName(QStringLiteral("value"));
    value->setStyleSheet(labelStyle);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setting = new OvUILIB::OvToolButton(topPane);
    setting->setObjectName(QStringLiteral("setting"));
    setting->setFixedSize(14, 14);
    horizontalLayout->addWidget(indent);
    horizontalLayout->addWidget(extend);
    horizontalLayout->addWidget(name, 1);
    horizontalLayout->addWidget(value);
    horizontalLayout->addWidget(setting);
    extend->setCheckable(true);
    OvTimeLineGlyphs::install(extend, collapsedPicture, expandedPicture);
    OvTimeLineGlyphs::install(setting, settingPicture);
}

QString OvEffectPaneForm::parameterName(const QString &name)
{
    return QCoreApplication::translate("OvEffectParameter", name.toUtf8().constData());
}

QString OvEffectPaneForm::kindName(const QString &name)
{
    return QCoreApplication::translate("OvTimeEffect", name.toUtf8().constData());
}
