// Fuzzes the assistant's menu item texts (a joined text of "-" separated
// items, each "text#shortcut" or a separator) with arbitrary UTF-8: every
// part becomes one item, no remembered text keeps its "#", and a remembered
// action carries its own text.
#include "OvFuzzQt.h"

#include "window/OvMenu.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 14)
        return 0;
    OvFuzz::startQt<QApplication>();
    const QString joined = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    OvMenu menu(joined, nullptr);
    const QStringList parts = OvMenu::splitItems(joined);
    if (menu.actions().size() != parts.size())
        __builtin_trap();
    for (const QString &text : menu.itemTexts()) {
        if (text.contains(QLatin1Char('#')))
            __builtin_trap();
        const QAction *action = menu.action(text);
        if (!action || action->text() != text)
            __builtin_trap();
    }
    menu.clearItems();
    if (!menu.actions().isEmpty() || !menu.itemTexts().isEmpty())
        __builtin_trap();
    return 0;
}
