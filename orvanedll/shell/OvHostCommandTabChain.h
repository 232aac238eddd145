#pragma once
// What the host programs' page scenes say of a dialog's Tab order: the
// controls that take focus (visible and enabled), and how many of them Tab
// reaches from the first, "<reached>/<focusable>" and " missed=<names>"
// when some are not reached. Main thread only.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

inline QString hostTabChain(QWidget *frame)
{
    QList<QWidget *> focusable;
    for (QWidget *widget : frame->findChildren<QWidget *>())
        if (widget->isVisibleTo(frame) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            focusable << widget;
    if (focusable.isEmpty())
        return QStringLiteral("0/0");
    QSet<QWidget *> reached;
    QWidget *first = focusable.first();
    QWidget *current = first;
    do {
        if (focusable.contains(current))
            reached.insert(current);
        current = current->nextInFocusChain();
    } while (current && current != first);
    QStringList missed;
    for (QWidget *widget : focusable)
        if (!reached.contains(widget))
            missed << widget->objectName();
    return QStringLiteral("%1/%2").arg(reached.size()).arg(focusable.size())
           + (missed.isEmpty() ? QString() : QStringLiteral(" missed=") + missed.join(QLatin1Char(',')));
}
