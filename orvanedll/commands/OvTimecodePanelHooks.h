#pragma once
// The time-code panel as the time-code manager and commands reach it,
// without its widgets: one tool-box page per sequence in list order, a
// check box per page marking the sequence in use. The panel installs
// itself with the manager when it is built; a station without it (a
// display station) has none.
#include "commands/TimeCodePreplansOrder__.h"

class OvTimecodeToolBoxHooks
{
public:
    virtual ~OvTimecodeToolBoxHooks() = default;

    // Later pages move up; a removed current page leaves the current page
    // at that position, or the last one.
    virtual void removeItem(int index) = 0;
    // Checks that page's box and clears the others; out of range clears all.
    virtual void setUsefulIndex(int index) = 0;
    // Shows that page, folding the others.
    virtual void setCurrentIndex(int index) = 0;
};

class OvTimecodePanelHooks
{
public:
    virtual ~OvTimecodePanelHooks() = default;

    // A page for a sequence added at the end; it becomes the current one.
    virtual void addToolBoxItem(const TimeCodePreplansOrder__ &order) = 0;
    // The page at the index shows the edited sequence.
    virtual void setToolBoxItem(int index, const TimeCodePreplansOrder__ &order) = 0;
    virtual OvTimecodeToolBoxHooks *toolBox() = 0;
    // Marks the entry of the sequence that time code opened last; -1, -1
    // leaves no entry marked.
    virtual void highlightEntry(int order, int entry) = 0;
};
