// Fuzz target: a station's answer to the report request (10016) as the debug
// information panel takes it from a peer: the reply's strings (report, global
// entry, entries), one UTF-8 line each. Reading the reply value off the wire
// is the station network's part. A report
// that does not have exactly 14 fields leaves every label as it was; the
// boxes afterwards are exactly the keys of the well-formed entries.
#include "OvFuzzQt.h"

#include "ui/OvDebugInfoPanel.h"

#include <QApplication>
#include <QLabel>
#include <QSet>

#include <cstddef>
#include <cstdint>

namespace {
OvDebugInfoPanel *panel = nullptr;

QStringList labelTexts()
{
    QStringList texts;
    for (const char *name : {"lb_Core", "lb_File", "lb_CPU", "lb_Memory", "lb_RealTime", "lb_AdjustTime"})
        texts.append(panel->findChild<QLabel *>(QString::fromLatin1(name))->text());
    return texts;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QApplication>();
    OvFuzz::useTemporaryHome();
    panel = new OvDebugInfoPanel();
    panel->setProperty("RequestCon", QStringLiteral("10.0.0.8:Orvane"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!panel)
        LLVMFuzzerInitialize(nullptr, nullptr);
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QStringList list = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (list.size() < 2)
        return 0;
    const QStringList before = labelTexts();
    const QString report = list.takeFirst();
    panel->showReport(report);
    if (report.split(QStringLiteral("***")).size() != OvDebugInfoPanel::reportFields)
        OvFuzz::require(labelTexts() == before);
    panel->updateInfoBoxes(list);
    QSet<QString> keys;
    for (int i = 0; i < list.size(); ++i) {
        const QStringList parts = list.at(i).split(QStringLiteral("***"));
        if (parts.size() == (i == 0 ? 2 : 4))
            keys.insert(parts.at(0));
    }
    const QStringList shown = panel->boxes().keys();
    OvFuzz::require(QSet<QString>(shown.begin(), shown.end()) == keys);
    return 0;
}
