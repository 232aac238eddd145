#pragma once
// The title bar's enabled, visible and marked functions of the menu command
// ids, and the four functions each title-bar menu kind is built with.
#include "menus/OvMenuEntryFunctions.h"

#include <QCoreApplication>

class OvCaptionState;
class OvConfiger;

class OvCaptionMenuFunctions
{
    Q_DECLARE_TR_FUNCTIONS(OvCaptionMenuFunctions)
public:
    // Both must outlive this object and every function it hands out.
    OvCaptionMenuFunctions(const OvCaptionState &state, const OvConfiger &settings);

    bool enabled(int id) const;
    bool visible(int id) const;
    bool marked(int id) const;
    // Why enabled(id) says no, for the entry's tool tip; empty when it is
    // enabled.
    QString disabledReason(int id) const;

    // The functions of a title-bar menu kind: the title bar's own, the main
    // window's command function as the project menu's fallback, and the work
    // page's two sets for the window (5) and time-line (6) menus.
    OvMenuEntryFunctions functionsForKind(int kind, const OvMenuExecFunction &mainWindowExec,
                                          const OvMenuEntryFunctions &workPageFirst = {},
                                          const OvMenuEntryFunctions &workPageSecond = {}) const;

private:
    bool mediaGroupAllows() const;

    const OvCaptionState &state;
    const OvConfiger &settings;
};
