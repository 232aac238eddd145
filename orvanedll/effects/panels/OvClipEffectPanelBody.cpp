#include "effects/panels/OvClipEffectPanelBody.h"

#include "effects/OvEffectParamList.h"
#include "effects/panels/OvEffectPanelsLog.h"
#include "effects/panels/OvEffectSpinBoxes.h"
#include "effects/panels/OvEffectSwitchLook.h"
#include "ui/mainwindow/OvSlider.h"

#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "programs/st_ProgramFileInfoStru.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr int perCentDecimals = 4;

} // namespace

OvClipEffectPanelBody::OvClipEffectPanelBody(QWidget *parent) : OvEffectRowsPanelBody(parent)
{
    buildForm({609, 147});
    buildStretchRow();
    buildModeRow();
    // The scale is the per-cent one; pixels are counted by the panel itself.
    const OvEffectParamScale hundredths = OvEffectParamScale::fraction();
    addMargin({"frame_5", "horizontalLayout_5", "label_3", QT_TR_NOOP("上："), "slider_Top", "spin_Top", 0, 100, "up",
               hundredths, 144, 2, 1.0},
              true);
    addMargin({"frame_6", "horizontalLayout_6", "label_4", QT_TR_NOOP("下："), "slider_Bottom", "spin_Bottom", 0, 100,
               "down", hundredths, 144, 2, 1.0},
              true);
    addMargin({"frame_7", "horizontalLayout_7", "label_5", QT_TR_NOOP("左："), "slider_Left", "spin_Left", 0, 100,
               "left", hundredths, 144, 2, 1.0},
              false);
    addMargin({"frame_8", "horizontalLayout_8", "label_6", QT_TR_NOOP("右："), "slider_Right", "spin_Right", 0, 100,
               "right", hundredths, 144, 2, 1.0},
              false);
}

void OvClipEffectPanelBody::buildStretchRow()
{
    QFrame *frame = addRowFrame("frame_cut_mode", "horizontalLayout_2");
    m_stretch = new OvUILIB::OvToolButton(frame);
    m_stretch->setObjectName(QStringLiteral("btnCutStretch"));
    m_stretch->setFixedSize(75, 22);
    m_stretch->setText(tr("拉伸"));
    setEffectSwitchLook(m_stretch);
    frame->layout()->addWidget(m_stretch);
    frame->layout()->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    connect(m_stretch, &QAbstractButton::clicked, m_stretch,
            [this] { onParamValueChanged(QStringLiteral("stretch"), m_stretch->isChecked()); });
}

void OvClipEffectPanelBody::buildModeRow()
{
    QFrame *frame = addRowFrame("frame_mode", "horizontalLayout_11");
    frame->setFrameShape(QFrame::NoFrame);
    frame->setStyleSheet(QString());
    addEffectRowLabel(frame, QStringLiteral("label_62"), QT_TR_NOOP("方式："), context());
    m_rate = addUnitButton(frame, "radio_Rate", QT_TR_NOOP("按比例"));
    m_pixel = addUnitButton(frame, "radio_Pixel", QT_TR_NOOP("按像素"));
    frame->layout()->addItem(new QSpacerItem(142, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_units = new QButtonGroup(this);
    m_units->setExclusive(true);
    m_units->addButton(m_pixel);
    m_units->addButton(m_rate);
    connect(m_rate, &QAbstractButton::clicked, this, &OvClipEffectPanelBody::onClipModeChange);
    connect(m_pixel, &QAbstractButton::clicked, this, &OvClipEffectPanelBody::onClipModeChange);
}

OvUILIB::OvToolButton *OvClipEffectPanelBody::addUnitButton(QWidget *frame, const char *name, const char *text)
{
    auto *button = new OvUILIB::OvToolButton(frame);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(80, 22);
    button->setStyleSheet(QStringLiteral("background:transparent;"));
    button->setIconSize(QSize(16, 16));
    button->setText(QCoreApplication::translate(context(), text));
    button->setCheckable(true);
    OvUILIB::setRadioStyle(button);
    frame->layout()->addWidget(button);
    return button;
}

void OvClipEffectPanelBody::addMargin(const OvEffectRowSpec &spec, bool vertical)
{
    auto *row = new OvEffectControlRow(spec, context(), this);
    row->doubleSpinBox()->setFixedSize(65, 22);
    column()->addWidget(row);
    const int index = m_margins.size();
    m_margins << Margin{row, vertical};
    const QString key = row->key();
    connect(row->slider(), &QAbstractSlider::valueChanged, row->slider(),
            [this, index, key] { onParamValueChanged(key, sliderValue(m_margins.at(index))); });
    connect(row->doubleSpinBox(), QOverload<double>::of(&QDoubleSpinBox::valueChanged), row->doubleSpinBox(),
            [this, index, key] { onParamValueChanged(key, spinValue(m_margins.at(index))); });
}

int OvClipEffectPanelBody::extentOf(const Margin &margin) const
{
    const OvProgramFileItem *file = m_file.data();
    if (!file)
        return 0;
    return margin.vertical ? file->record().height : file->record().width;
}

bool OvClipEffectPanelBody::showsPixels() const
{
    const OvProgramFileItem *file = m_file.data();
    return m_mode != PerCent && file && file->record().width > 0 && file->record().height > 0;
}

QVariant OvClipEffectPanelBody::sliderValue(const Margin &margin) const
{
    const int value = margin.row->slider()->value();
    if (showsPixels())
        return QVariant(float(value) / float(extentOf(margin)));
    return QVariant(float(value) / 100.0f);
}

QVariant OvClipEffectPanelBody::spinValue(const Margin &margin) const
{
    const double value = margin.row->doubleSpinBox()->value();
    if (showsPixels())
        return QVariant(value / double(float(extentOf(margin))));
    return QVariant(value / 100.0);
}

void OvClipEffectPanelBody::setParams(const QList<RenderEffectParam> &params)
{
    OvProgramFileItem *file = programFileItem();
    if (!file)
        return;
    m_file = file;
    // A list without "mode" reads 0, which is pixels.
    m_mode = nearestInt(effectParamValue(params, QStringLiteral("mode")));
    applyClipMode();
    showUnitButtons(effectParamBool(params, QStringLiteral("stretch")));
    showClipValues(params);
    OvEffectRowsPanelBody::setParams(params);
}

void OvClipEffectPanelBody::showUnitButtons(bool stretch)
{
    const QSignalBlocker stretchBlocker(m_stretch);
    const QSignalBlocker rateBlocker(m_rate);
    const QSignalBlocker pixelBlocker(m_pixel);
    (showsPixels() ? m_pixel : m_rate)->setChecked(true);
    m_stretch->setChecked(stretch);
}

void OvClipEffectPanelBody::applyClipMode()
{
    const bool pixels = showsPixels();
    const bool sizeKnown = m_file && m_file->record().width > 0 && m_file->record().height > 0;
    m_pixel->setEnabled(sizeKnown);
    m_pixel->setToolTip(sizeKnown ? QString() : tr("文件尺寸未知，边距按比例显示"));
    for (const Margin &margin : qAsConst(m_margins)) {
        const int top = pixels ? extentOf(margin) : 100;
        const int decimals = pixels ? 0 : perCentDecimals;
        QDoubleSpinBox *spin = margin.row->doubleSpinBox();
        const QSignalBlocker sliderBlocker(margin.row->slider());
        const QSignalBlocker spinBlocker(spin);
        margin.row->slider()->setRange(0, top);
        // Every refill comes here: a spin box given its own unit again would
        // still lay out its text and be repainted.
        if (spin->decimals() != decimals)
            spin->setDecimals(decimals);
        if (spin->minimum() != 0 || spin->maximum() != top)
            spin->setRange(0, top);
    }
}

void OvClipEffectPanelBody::showClipValues(const QList<RenderEffectParam> &params)
{
    const bool pixels = showsPixels();
    for (const Margin &margin : qAsConst(m_margins)) {
        const float value = effectParamValue(params, margin.row->key());
        const double shown = pixels ? double(value) * extentOf(margin) : double(value * 100.0f);
        const QSignalBlocker sliderBlocker(margin.row->slider());
        margin.row->slider()->setValue(nearestInt(shown));
        OvEffectSpinBoxes::show(margin.row->doubleSpinBox(), pixels ? double(nearestInt(shown)) : shown);
    }
}

void OvClipEffectPanelBody::onClipModeChange()
{
    // Only the bound file the panel shows is switched; unbound, or once the
    // file is gone, a click changes nothing.
    OvProgramFileItem *file = programFileItem();
    if (!file || file != m_file.data())
        return;
    m_mode = m_pixel->isChecked() ? Pixels : PerCent;
    setEffectParamValue(m_params, QStringLiteral("mode"), int(m_mode));
    if (!OvProgramFileEffects::executeModifyEffect(file, ClipEffect, m_params))
        qCWarning(lcEffectPanels, "effect %d: the unit switch was refused", int(ClipEffect));
    applyClipMode();
    showClipValues(m_params);
}
