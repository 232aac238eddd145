#include "effects/panels/OvEffectColorRow.h"

#include "effects/panels/OvColorPanelForm.h"

#include "screen/OvScreenPixel.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

const QString &OvEffectColorRow::initialSwatchStyle()
{
    static const QString style = QStringLiteral("background-color: rgb(173, 86, 130);\nborder:0px;");
    return style;
}

QString OvEffectColorRow::swatchStyle(const QColor &colour)
{
    return QStringLiteral("QToolTip{ border - image:none;}") + QStringLiteral("QPushButton{")
           + QStringLiteral("border:1px solid #939393;border-radius:2px;background:rgb(%1,%2,%3);")
                 .arg(colour.red())
                 .arg(colour.green())
                 .arg(colour.blue())
           + QStringLiteral("}");
}

OvEffectColorRow::OvEffectColorRow(QWidget *parent, const char *frameName, const char *layoutName,
                                   const char *labelName)
    : QFrame(parent)
{
    setObjectName(QLatin1String(frameName));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    auto *row = new QHBoxLayout(this);
    row->setObjectName(QLatin1String(layoutName));
    row->setSpacing(6);
    row->setContentsMargins(20, 0, 0, 0);
    m_label = OvColorPanelForm::addLabel(row, labelName, tr("颜色："));
    buildPipette(row);
    m_swatch = new QPushButton(this);
    m_swatch->setObjectName(QStringLiteral("btnChooseColor"));
    m_swatch->setFixedSize(20, 20);
    m_swatch->setStyleSheet(initialSwatchStyle());
    m_swatch->setToolTip(tr("选择颜色"));
    row->addWidget(m_swatch);
    m_text = new QLineEdit(tr("0"), this);
    m_text->setObjectName(QStringLiteral("lineEdit_picColor"));
    m_text->setFixedSize(70, 22);
    m_text->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_text->setAlignment(Qt::AlignCenter);
    row->addWidget(m_text);
    OvColorPanelForm::closeRow(row);
}

void OvEffectColorRow::buildPipette(QHBoxLayout *row)
{
    m_pick = new OvUILIB::OvToolButton(this);
    m_pick->setObjectName(QStringLiteral("btnPickColor"));
    m_pick->setFixedSize(22, 22);
    OvUILIB::setButtonImageFile(m_pick, QStringLiteral(":/settingPanel/Resources/settingPanel/btn_xiguan_dis_nor_hot_press.png"));
    if (canPickScreenPixels()) {
        m_pick->setToolTip(tr("从屏幕取色"));
    } else {
        m_pick->setEnabled(false);
        m_pick->setToolTip(tr("此显示环境不允许读取屏幕（需要 X11 显示），无法从屏幕取色"));
    }
    row->addWidget(m_pick);
}

void OvEffectColorRow::showSwatch(const QColor &colour)
{
    m_swatch->setStyleSheet(swatchStyle(colour));
}

void OvEffectColorRow::showNameUnlessTyped(const QColor &colour)
{
    if (!m_text->hasFocus() || QColor(m_text->text().trimmed()).rgb() != colour.rgb())
        showName(colour);
}

void OvEffectColorRow::showName(const QColor &colour)
{
    const QSignalBlocker blocker(m_text);
    m_text->setText(colour.name());
}
