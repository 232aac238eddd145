#pragma once
// Keeps a widget adapted to its parent's size: on every resize of the parent
// the adapter is called with the widget and the parent's new size.
#include <QObject>
#include <QSize>
#include <functional>

class QWidget;

class OvAdaptiveFilter : public QObject
{
    Q_OBJECT
public:
    using Adapter = std::function<void(QWidget *target, const QSize &parentSize)>;

    // `widget` must have a parent; the filter watches that parent.
    explicit OvAdaptiveFilter(QWidget *widget);

    void setAdapter(const Adapter &a) { adapter = a; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *target;
    Adapter adapter;
};
