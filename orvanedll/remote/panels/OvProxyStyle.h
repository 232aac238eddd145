#pragma once
// The style of the remote management windows: the base style in all but
// the focus rectangle around the focused cell or button, which it leaves
// out (the rows show their selection by colour).
#include <QProxyStyle>

class OvProxyStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
