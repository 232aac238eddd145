#pragma once
// A widget's area of the display as the X server shows it.
#include "support/OvX11Screenshot.h"

#include <QImage>
#include <QString>
#include <QWidget>

namespace StageTest {

inline QImage windowPicture(const QWidget &widget, const QSize &size)
{
    const OvTest::X11Screenshot shot =
        OvTest::x11Screenshot(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("XAUTHORITY"));
    return shot.image.copy(QRect(widget.mapToGlobal(QPoint(0, 0)), size));
}

} // namespace StageTest
