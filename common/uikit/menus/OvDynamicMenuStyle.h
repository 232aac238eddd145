#pragma once
// Lays menu icons out at a fixed size (18 pixels) whatever the application
// style says; every other metric comes from the application style.
#include <QProxyStyle>

class OvDynamicMenuStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit OvDynamicMenuStyle(int smallIconSize = 18);

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void set(int size) { smallIconSize = size; }
    int size() const { return smallIconSize; }

private:
    int smallIconSize;
};
