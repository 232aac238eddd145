#pragma once
// A whole-number value held for a field that paints itself instead of
// being a spin box, bound to a render rectangle's parameter as a spin box
// is (OvRenderRectBase::bindParamWidget): it keeps its range, clamps what it
// is given, and tells who changed it as a spin box does. Whoever paints it
// hears of every new value, signals blocked or not, by its shown callback.
#include <QObject>

#include <functional>

class OvParamField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
public:
    explicit OvParamField(QObject *parent = nullptr) : QObject(parent) {}

    int value() const { return m_value; }
    // Clamped into the range; valueChanged only for a new value.
    void setValue(int value);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    // A maximum below the minimum is raised to it, as a spin box does.
    void setRange(int minimum, int maximum);
    void setShownCallback(std::function<void()> shown) { m_shown = std::move(shown); }

signals:
    void valueChanged(int value);

private:
    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 99;
    std::function<void()> m_shown;
};
