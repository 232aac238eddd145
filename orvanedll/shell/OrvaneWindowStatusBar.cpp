// The status bar's machine-usage figures.
#include "shell/OrvaneWindow.h"

#include "shell/OvMachineUsage.h"

#include <QLabel>

#include <algorithm>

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

namespace {
// The width the label's whole text needs in its own font (after the colour's
// style sheet, which may change the font), plus the strip's padding.
int textWidthOf(QLabel *label)
{
    label->ensurePolished();
    const QMargins padding = label->contentsMargins();
    return label->fontMetrics().horizontalAdvance(label->text()) + padding.left() + padding.right();
}
}

void OrvaneWindow::fitUsageLabels()
{
    // The figures keep their 70-pixel column unless a longer word (the
    // English ones) needs more, and never shrink below their text, not even
    // until the strip's layout next runs; the memory figure is exactly as
    // wide as its text.
    const int column = 70;
    for (QLabel *label : {label_CPU, label_Memory, label_GM, label_Disk, label_temprature}) {
        const int needed = textWidthOf(label);
        label->setMaximumWidth(std::max(column, needed));
        label->setMinimumWidth(needed);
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
    label_GM->setText(usageText(QT_TR_NOOP("显存:"), sample->videoMemoryLoad, false));
    label_Disk->setText(usageText(QT_TR_NOOP("磁盘:"), sample->diskUse, false));
    label_temprature->setText(sample->temperature < 0 ? tr("温度:") + QStringLiteral("--")
                                                      : tr("温度:") + QString::number(sample->temperature));
    fitUsageLabels();
    label_Memory->setFixedWidth(textWidthOf(label_Memory));
    label_temprature->hide();
}

void OrvaneWindow::sampleMachineUsage()
{
    const OvMachineUsage usage = usageReader->read();
    updateMachineUsage(&usage);
}
