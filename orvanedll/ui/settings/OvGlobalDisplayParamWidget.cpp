#include "ui/settings/OvGlobalDisplayParamWidget.h"

#include "ui/OvEditThrottle.h"

#include "commands/OvUserCallerImpl.h"
#include "displays/OvMonitorManager.h"
#include "shell/OvShellExtensions.h"

#include "ovconfig/OvConfiger.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

namespace {
constexpr int topLevel = 2 * OvMonitorManager::unchangedLook;
const QString restorePicture = QStringLiteral(":/settingPanel/Resources/settingPanel/btn_huanyuan_dis_nor_hot_pre.png");

// Outputs that were never adjusted show their pictures unchanged.
int currentValue(const QString &key)
{
    const QVariant value = OvConfiger::instance()->value(key);
    return value.isValid() ? qBound(0, value.toInt(), topLevel) : OvMonitorManager::unchangedLook;
}

void postBrightness(int value)
{
    OvUserCallerImpl::instance()->setBrightness(value);
}

void postContrast(int value)
{
    OvUserCallerImpl::instance()->setContrast(value);
}
}

OvGlobalDisplayParamWidget::OvGlobalDisplayParamWidget(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvGlobalDisplayParamWidget"));
    resize(301, 74);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    const Row brightness = addRow(tr("亮  度"), "brightness", QStringLiteral("RT_OutputBrightness"));
    const Row contrast = addRow(tr("对比度"), "contrast", QStringLiteral("RT_OutputContrast"));
    slider_brightness = brightness.slider;
    slider_contrast = contrast.slider;
    connectRow(brightness, new OvEditThrottle(this, frameMs), postBrightness);
    connectRow(contrast, new OvEditThrottle(this, frameMs), postContrast);
}

OvGlobalDisplayParamWidget::Row OvGlobalDisplayParamWidget::addRow(const QString &title, const char *name,
                                                                   const QString &key)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    const int line = grid->rowCount();
    Row row;
    row.slider = new QSlider(Qt::Horizontal, this);
    row.slider->setObjectName(QStringLiteral("slider_%1").arg(QLatin1String(name)));
    row.slider->setFixedSize(150, 12);
    row.spin = new QSpinBox(this);
    row.spin->setObjectName(QStringLiteral("spin_%1").arg(QLatin1String(name)));
    row.restore = new OvUILIB::OvToolButton(this);
    row.restore->setObjectName(QStringLiteral("restore_%1").arg(QLatin1String(name)));
    row.restore->setFixedSize(14, 14);
    row.restore->setToolTip(tr("还原"));
    OvUILIB::setButtonImageFile(row.restore, restorePicture);
    const int value = currentValue(key);
    row.slider->setRange(0, topLevel);
    row.slider->setValue(value);
    row.spin->setRange(0, topLevel);
    row.spin->setValue(value);
    auto *caption = new QLabel(title, this);
    caption->setStyleSheet(QStringLiteral("color:#abafb2;"));
    grid->addWidget(caption, line, 0);
    grid->addWidget(row.slider, line, 1);
    grid->addWidget(row.spin, line, 2);
    grid->addWidget(row.restore, line, 3);
    return row;
}

void OvGlobalDisplayParamWidget::connectRow(const Row &row, OvEditThrottle *throttle, void (*post)(int))
{
    QSlider *slider = row.slider;
    QSpinBox *spin = row.spin;
    const auto send = [throttle, post](int value) { throttle->request([post, value] { post(value); }); };
    connect(slider, &QSlider::valueChanged, this, [spin, send](int value) {
        const QSignalBlocker quiet(spin);
        spin->setValue(value);
        send(value);
    });
    connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [slider, send](int value) {
        const QSignalBlocker quiet(slider);
        slider->setValue(value);
        send(value);
    });
    connect(slider, &QSlider::sliderReleased, throttle, &OvEditThrottle::flush);
    connect(row.restore, &QAbstractButton::clicked, slider,
            [slider] { slider->setValue(OvMonitorManager::unchangedLook); });
}

namespace {
// The tool bar's brightness button opens this body by name.
const bool displayParamsRegistered = [] {
    OvShellExtensions::shared().registerContent(QStringLiteral("OvGlobalDisplayParamWidget"),
                                                [](QWidget *parent) { return new OvGlobalDisplayParamWidget(parent); });
    return true;
}();
}
