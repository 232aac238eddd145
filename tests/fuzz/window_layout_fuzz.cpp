// Fuzz target: the stored window layout of the main window (the third part of
// "WindowLayout", which can also arrive from a peer station), read by the free
// layout, and a raw arrangement buffer. A value that does not read whole must
// leave the names, the stored layouts and every panel as they were.
#include "OvFuzzQt.h"

#include "ui/OvFreeLayoutItem.h"
#include "ui/OvFreeLayoutWidget.h"

#include <QApplication>
#include <QLabel>

#include <cstddef>
#include <cstdint>

namespace {
OvFreeLayoutWidget *layout = nullptr;

void resetLayout()
{
    layout->refresh({}, {});
    layout->useDefaultLayout();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QApplication>();
    OvFuzz::useTemporaryHome();
    layout = new OvFreeLayoutWidget(OvFreeLayoutWidget::RelativeRelayout);
    for (int i = 0; i < 3; ++i) {
        const qreal x = i / 3.0;
        layout->addChild(QStringLiteral("panel"), new QLabel, {QRectF(x, 0, 0.3, 1), true, false},
                         {QRectF(x, 0, 0.3, 0.5), true, false});
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!layout)
        LLVMFuzzerInitialize(nullptr, nullptr);
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    layout->useDefaultLayout();
    const QStringList namesBefore = layout->layoutNames();
    const QByteArray arrangementBefore = layout->toBuffer();
    if (!layout->loadFromString(QString::fromLatin1(input))) {
        OvFuzz::require(layout->layoutNames() == namesBefore);
        OvFuzz::require(layout->toBuffer() == arrangementBefore);
    } else {
        OvFuzz::require(!layout->saveToString().isEmpty());
    }
    layout->fromBuffer(input);
    OvFuzz::require(layout->toBuffer().size() == 3 * 34);
    resetLayout();
    return 0;
}
