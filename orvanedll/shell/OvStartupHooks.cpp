#include "shell/OvStartupHooks.h"

#include <algorithm>

bool OvHookList::add(int order, Hook hook)
{
    if (hook)
        entries.append(Entry{order, int(entries.size()), std::move(hook)});
    return true;
}

void OvHookList::run()
{
    if (ran)
        return;
    ran = true;
    QVector<Entry> ordered = entries;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Entry &a, const Entry &b) { return a.order < b.order; });
    for (const Entry &entry : ordered)
        entry.hook();
}

int OvHookList::size() const
{
    return entries.size();
}

bool OvHookList::hasRun() const
{
    return ran;
}

OvHookList &earlySingletonHooks()
{
    static OvHookList list;
    return list;
}

OvHookList &applicationReadyHooks()
{
    static OvHookList list;
    return list;
}

OvHookList &windowInitHooks()
{
    static OvHookList list;
    return list;
}

OvHookList &applicationExitHooks()
{
    static OvHookList list;
    return list;
}

const QVector<QColor> &highlightColors()
{
    static const QVector<QColor> colors = {
        QColor(QStringLiteral("#00ffd3")), QColor(QStringLiteral("#2981ef")),
        QColor(QStringLiteral("#f835fe")), QColor(QStringLiteral("#efe35f")),
        QColor(QStringLiteral("#00deff")), QColor(QStringLiteral("#ff488d")),
        QColor(QStringLiteral("#ffb85c")),
    };
    return colors;
}
