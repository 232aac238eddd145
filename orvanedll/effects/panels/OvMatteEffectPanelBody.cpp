#include "effects/panels/OvMatteEffectPanelBody.h"

#include "effects/OvEffectParamList.h"
#include "effects/panels/OvColorPanelForm.h"
#include "effects/panels/OvEffectColorRow.h"

#include "features/creation/OvCapatureColor.h"
#include "screen/OvScreenPixel.h"
#include "ui/mainwindow/OvSlider.h"

#include <QCursor>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace {

const char *const matteRedNames[5] = {"frame_4", "horizontalLayout_4", "label_4", "slider_red", "spin_red"};
const char *const matteGreenNames[5] = {"frame_3", "horizontalLayout_3", "label_5", "slider_green", "spin_green"};
const char *const matteBlueNames[5] = {"frame_5", "horizontalLayout_5", "label_6", "slider_blue", "spin_blue"};

} // namespace

OvMatteEffectPanelBody::OvMatteEffectPanelBody(QWidget *parent) : OvRgbEffectPanelBody(parent)
{
    buildForm();
    m_rangeSpin->setKeyboardTracking(false);
    connectChannel(Red);
    connectChannel(Green);
    connectChannel(Blue);
    connect(m_rangeSlider, &QAbstractSlider::valueChanged, m_rangeSlider,
            [this](int value) { onParamValueChanged(QStringLiteral("range"), float(value) / 100.0f); });
    connect(m_rangeSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), m_rangeSpin,
            [this](double value) { onParamValueChanged(QStringLiteral("range"), value); });
}

void OvMatteEffectPanelBody::buildForm()
{
    QVBoxLayout *column = OvColorPanelForm::startForm(this, "OvMatteEffectPanelBody", 487, 124);
    addColorRow(column, "frame_6", "horizontalLayout_6", "label_2", true);
    QHBoxLayout *range = OvColorPanelForm::addRow(column, this, "frame_2", "horizontalLayout_2");
    OvColorPanelForm::addLabel(range, "label_3", tr("容差："));
    m_rangeSlider = OvColorPanelForm::addSlider(range, "slider_rongcha", 0, 100);
    m_rangeSpin = new QDoubleSpinBox(this);
    m_rangeSpin->setObjectName(QStringLiteral("dSpinBox_rongcha"));
    m_rangeSpin->setFixedSize(60, 22);
    m_rangeSpin->setFocusPolicy(Qt::ClickFocus);
    m_rangeSpin->setRange(0, 1);
    m_rangeSpin->setSingleStep(0.01);
    m_rangeSpin->setDecimals(2);
    range->addWidget(m_rangeSpin);
    OvColorPanelForm::closeRow(range);
    addChannelRow(Red, column, matteRedNames, tr("红："), "r");
    addChannelRow(Green, column, matteGreenNames, tr("绿："), "g");
    addChannelRow(Blue, column, matteBlueNames, tr("蓝："), "b");
}

void OvMatteEffectPanelBody::setParams(const QList<RenderEffectParam> &params)
{
    const QColor colour(componentOf(effectParamValue(params, QStringLiteral("r"))),
                        componentOf(effectParamValue(params, QStringLiteral("g"))),
                        componentOf(effectParamValue(params, QStringLiteral("b"))));
    const float range = effectParamValue(params, QStringLiteral("range"));
    {
        const QList<QObject *> controls = channelControls() << m_rangeSlider << m_rangeSpin << m_row->colorText();
        std::vector<QSignalBlocker> blockers;
        for (QObject *control : controls)
            blockers.emplace_back(control);
        m_row->showSwatch(colour);
        setChannels(colour);
        // Nearest, so that a stored 0.29 shows as 29, not 28.
        m_rangeSlider->setValue(int(std::lround(double(range) * 100.0)));
        m_rangeSpin->setValue(range);
        m_row->showNameUnlessTyped(colour);
    }
    OvEffectPanelBody::setParams(params);
}

void OvMatteEffectPanelBody::onPickScreenColor()
{
    if (QCursor::pos().x() < 0)
        pickOnScreenUnderPointer();
    else
        pickFromDesktop();
}

void OvMatteEffectPanelBody::pickOnScreenUnderPointer()
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen || !canPickScreenPixels())
        return;
    auto *capture = new OvCapatureColor;
    connect(capture, SIGNAL(curPointColor(QString)), this, SLOT(onReciveColor(QString)));
    capture->startCapture(screen->geometry(), screen);
}
