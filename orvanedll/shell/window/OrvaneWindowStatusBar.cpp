// The status bar's machine-usage figures and its messages.
#include "shell/window/OrvaneWindow.h"

#include "shell/OvLogCategories.h"
#include "machineusage/OvMachineUsage.h"

#include <QLabel>
#include <QTimer>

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
    // The figure (and its red) is the whole machine's; the program's own
    // share is beside it in the tip.
    const QString machine = sample->cpuLoad < 0 ? QStringLiteral("--") : QString::number(sample->cpuLoad) + QLatin1Char('%');
    const QString own = sample->ownCpuLoad < 0 ? QStringLiteral("--") : QString::number(sample->ownCpuLoad, 'f', 1) + QLatin1Char('%');
    label_CPU->setToolTip(tr("整机CPU占用（所有程序）：%1\n本程序：%2").arg(machine, own));
    label_Memory->setText(usageText(QT_TR_NOOP("内存:"), sample->memoryLoad, true));
    label_GM->setText(usageText(QT_TR_NOOP("显存:"), sample->videoMemoryLoad, false));
    label_Disk->setText(usageText(QT_TR_NOOP("磁盘:"), sample->diskUse, false));
    label_temprature->setText(sample->temperature < 0 ? tr("温度:") + QStringLiteral("--")
                                                      : tr("温度:") + QString::number(sample->temperature));
    fitUsageLabels();
    label_Memory->setFixedWidth(textWidthOf(label_Memory));
    label_temprature->hide();
}

void OrvaneWindow::showStatusMessage(const QString &text)
{
    // Long enough to be read after looking down from the key or menu.
    const int shownMs = 8000;
    qCInfo(orvaneCategory).noquote() << "Status:" << text;
    // The message takes the strip for that time: the footers and figures
    // step aside, so it reads whole on a narrow screen too.
    if (messageCovered.isEmpty()) {
        for (const char *name : {"widget_displayStatus", "widget_masterClientManage", "frame_2"})
            if (QWidget *w = bottom->findChild<QWidget *>(QString::fromLatin1(name)); w && !w->isHidden()) {
                messageCovered.append(w);
                w->hide();
            }
    }
    labelMessage->setText(text);
    labelMessage->setToolTip(text);
    messageTimer->start(shownMs);
}

void OrvaneWindow::clearStatusMessage()
{
    labelMessage->clear();
    labelMessage->setToolTip(QString());
    for (const QPointer<QWidget> &w : qAsConst(messageCovered))
        if (w)
            w->show();
    messageCovered.clear();
}
