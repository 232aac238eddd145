#include "ui/mainwindow/OvGlobalDisplayParamWidget.h"

#include "ui/mainwindow/OvSlider.h"

#include "commands/OvUserCallerImpl.h"
#include "displays/OvMonitorManager.h"
#include "ovconfig/OvConfiger.h"

#include <QGridLayout>
#include <QLabel>

namespace {
// Outputs that were never adjusted show their pictures unchanged: the
// slider's middle.
int currentValue(const QString &key)
{
    const QVariant value = OvConfiger::instance()->value(key);
    return value.isValid() ? qBound(0, value.toInt(), 100) : OvMonitorManager::unchangedLook;
}
}

OvGlobalDisplayParamWidget::OvGlobalDisplayParamWidget(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvGlobalDisplayParamWidget"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    QLabel *brightnessValue = nullptr;
    QLabel *contrastValue = nullptr;
    brightness = addRow(tr("亮度"), QStringLiteral("RT_OutputBrightness"), &brightnessValue);
    contrast = addRow(tr("对比度"), QStringLiteral("RT_OutputContrast"), &contrastValue);
    connect(brightness, &QSlider::valueChanged, this, [](int value) {
        OvUserCallerImpl::instance()->setBrightness(value);
    });
    connect(contrast, &QSlider::valueChanged, this, [](int value) {
        OvUserCallerImpl::instance()->setContrast(value);
    });
    setMinimumWidth(360);
}

OvSlider *OvGlobalDisplayParamWidget::addRow(const QString &title, const QString &key, QLabel **valueLabel)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    const int row = grid->rowCount();
    auto *name = new QLabel(title, this);
    name->setStyleSheet(QStringLiteral("color:#abafb2;"));
    auto *slider = new OvSlider(this);
    slider->setObjectName(key);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setValue(currentValue(key));
    *valueLabel = new QLabel(QString::number(slider->value()), this);
    (*valueLabel)->setMinimumWidth(28);
    (*valueLabel)->setStyleSheet(QStringLiteral("color:white;"));
    QLabel *shown = *valueLabel;
    connect(slider, &QSlider::valueChanged, shown, [shown](int value) { shown->setText(QString::number(value)); });
    grid->addWidget(name, row, 0);
    grid->addWidget(slider, row, 1);
    grid->addWidget(shown, row, 2);
    return slider;
}
