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

namespace {

// The parameter names of the key-frame kinds (the kind table builds some of
// them from parts), listed where the translations are taken from them.
[[maybe_unused]] const char *const keyFrameParameterNames[] = {
    QT_TRANSLATE_NOOP("OvEffectParameter", "X"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "Y"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "W"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "H"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "旋转"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "音量"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "上"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "下"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "左"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "右"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "亮度"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "饱和度"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "对比度"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "透明度"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "羽化"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "宽度"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "红"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "绿"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "蓝"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "频率"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "持续"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "渐变"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "X偏移"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "Y偏移"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "倍数"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "容差"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "中心点X"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "中心点Y"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "段角度"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "偏移角度"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "半径"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "数量"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "角度"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "宽"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "高"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "水平块数"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "垂直块数"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "融合"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "程度"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "大小"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "虚化值"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "旋转角度"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "距离"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "灯带长度"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "灯带宽度"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "速度"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "中心点-红"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "中心点-绿"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "中心点-蓝"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "左上角-红"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "左上角-绿"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "左上角-蓝"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "右上角-红"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "右上角-绿"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "右上角-蓝"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "左下角-红"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "左下角-绿"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "左下角-蓝"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "右下点-红"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "右下点-绿"),
    QT_TRANSLATE_NOOP("OvEffectParameter", "右下点-蓝")};

} // namespace

QString OvEffectPaneForm::parameterName(const QString &name)
{
    return QCoreApplication::translate("OvEffectParameter", name.toUtf8().constData());
}

QString OvEffectPaneForm::kindName(const QString &name)
{
    return QCoreApplication::translate("OvTimeEffect", name.toUtf8().constData());
}
