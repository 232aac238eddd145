#pragma once
// The all-in-one touch-screen look: the display-station frame with a tall
// title bar, a large close button and finger-sized buttons.
#include "dialogs/OvFrameDialogDisplay.h"

class OvFrameDialogAIO : public OvFrameDialogDisplay
{
    Q_OBJECT
public:
    explicit OvFrameDialogAIO(QWidget *parent = nullptr);
    OvFrameDialogAIO(const QString &title, OvDialogContentBase *content, StandardButtons buttons,
                     QWidget *parent = nullptr, bool resizable = false);

protected:
    // Title bar, close button and style sheet of the touch look.
    void useTouchLook();
};
