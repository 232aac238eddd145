#pragma once
// A transparent overlay over its parent into which the owner paints through a
// closure. One is current per process (the newest; none after either is
// destroyed).
#include "singleton/CreateInstance.h"

#include <QWidget>
#include <functional>

class OvToolTip : public QWidget, public CreateInstance<OvToolTip>
{
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter &)>;

    explicit OvToolTip(QWidget *parent);

    Painter painter;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
