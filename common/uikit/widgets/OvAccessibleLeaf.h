#pragma once
// A painted part of a widget as assistive tools see it: no object or
// children of its own, and a text that cannot be set. Subclasses say what
// the part is, where it is painted and what it does.
#include <QAccessibleInterface>

namespace OvUILIB {

class OvAccessibleLeaf : public QAccessibleInterface
{
public:
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}
};

} // namespace OvUILIB
