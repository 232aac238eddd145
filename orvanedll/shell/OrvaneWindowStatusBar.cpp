// The status bar's machine-usage figures.
#include "shell/OrvaneWindow.h"

#include "shell/OvMachineUsage.h"

#include <QLabel>

namespace {
QString usageText(const char *prefix, int value, bool clampAndPad)
{
    if (value < 0)
        return OrvaneWindow::tr(prefix) + QStringLiteral("--");
    if (!clampAndPad)
        return OrvaneWindow::tr(prefix) + QString::number(value) + QLatin1Char('%');
    return OrvaneWindow::tr(prefix) + QStringLiteral("%1%").arg(qMin(value, 99), 2, 10, QLatin1Char('0'));
}

QString loadColour(int value, int limit)
{
    return value >= limit ? QStringLiteral("color:#ff4e4e") : QStringLiteral("color:#ffffff;");
}
}

void OrvaneWindow::updateMachineUsage(const OvMachineUsage *sample)
{
    if (!sample)
        return;
    // Colours first: a new style sheet re-polishes the label and may change
    // its font, and the memory figure's width is measured in that font.
    label_CPU->setStyleSheet(loadColour(sample->cpuLoad, 80));
    label_Memory->setStyleSheet(loadColour(sample->memoryLoad, 80));
    label_temprature->setStyleSheet(loadColour(sample->temperature, 70));
    label_CPU->setText(usageText("CPU:", sample->cpuLoad, true));
    label_Memory->setText(usageText(QT_TR_NOOP("内存:"), sample->memoryLoad, true));
    // The figure's own width, plus the padding the status strip's style
    // gives its labels, so that the whole text shows.
    label_Memory->ensurePolished();
    const QMargins padding = label_Memory->contentsMargins();
    label_Memory->setFixedWidth(label_Memory->fontMetrics().horizontalAdvance(label_Memory->text()) + padding.left()
                                + padding.right());
    label_GM->setText(usageText(QT_TR_NOOP("显存:"), sample->videoMemoryLoad, false));
    label_Disk->setText(usageText(QT_TR_NOOP("磁盘:"), sample->diskUse, false));
    label_temprature->setText(sample->temperature < 0 ? tr("温度:") + QStringLiteral("--")
                                                      : tr("温度:") + QString::number(sample->temperature));
    label_temprature->hide();
}

void OrvaneWindow::sampleMachineUsage()
{
    const OvMachineUsage usage = usageReader->read();
    updateMachineUsage(&usage);
}
