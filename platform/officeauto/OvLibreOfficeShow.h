#pragma once
// "PowerPoint.Application" as the live slide show walks it, on LibreOffice
// Impress: a private X display (Xvfb) of the runner, a private soffice whose
// windows live there, listening for UNO on a pipe named after the runner's
// slot, and our UNO script driving it. The objects answer the members the
// capture converter uses: Version (15: the runner copies the frames
// itself), Presentations, Open(QString, int, int, int), Slides (Count),
// PageSetup (SlideWidth, SlideHeight in points), SlideShowSettings,
// SetShowPresenterView(bool), Run(), View, GotoSlide(int), GotoClick(int),
// CurrentShowPosition, State (1 running, 2 paused), GetClickIndex() and
// GetClickCount() (the animation steps of the slide shown), Previous() and
// Next() (one animation step), SetState(PpSlideShowState), Close() and
// Quit(). The
// application also answers DisplayName and XAuthority: where the show's
// window is, and the cookie that opens that display. The show window tells
// its view's changes (notifyChanges) as the script's answers come.
#include "officeauto/OvAutomationObject.h"

#include <QString>

class OvLibreOfficeShow
{
public:
    static constexpr int displayWidth = 3840;
    static constexpr int displayHeight = 2160;

    // Null with the reason when the display, the office or the script
    // cannot start.
    static OvAutomationObject::Pointer createApplication(QString *reason = nullptr);
    // The UNO pipe of this runner's office.
    static QString pipeName();
};
