#pragma once
// The layer shown on a standby station; its button makes the station master.
// The button is as wide as its text needs in the current language (the
// picture keeps its size in the middle); Escape is the keyboard's way out
// and emits `leaveRequested`, as the window decides where it leads.
#include "shell/window/OvOverlayFrame.h"

class OvStandbyMask : public OvOverlayFrame
{
    Q_OBJECT
public:
    explicit OvStandbyMask(QWidget *parent = nullptr);

    // The width the button takes for `text` in `font`: the picture's 140
    // pixels, more for a longer text, never more than the picture offers.
    static int buttonWidthFor(const QString &text, const QFont &font);

Q_SIGNALS:
    void leaveRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitButton();
};
