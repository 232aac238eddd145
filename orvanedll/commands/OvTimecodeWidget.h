#pragma once
// The time-code panel as the time-code commands use it: one page per order
// in list order, with a check box per page marking the order in use. The
// external-control windows install it when the panel exists; a station
// without it (a display station) has none.
#include "commands/TimeCodePreplansOrder__.h"

class OvTimecodeWidget
{
public:
    virtual ~OvTimecodeWidget() = default;

    virtual void addPage(const TimeCodePreplansOrder__ &order) = 0;
    // Later pages move up; a removed current page leaves the current page
    // at that position, or the last one.
    virtual void removePage(int position) = 0;
    virtual void setToolBoxItem(int position, const TimeCodePreplansOrder__ &order) = 0;
    // Checks that page's box and clears the others; -1 clears all.
    virtual void markInUse(int position) = 0;
    virtual void setCurrentIndex(int position) = 0;
    // Highlights the entry of the order (-1, -1: none).
    virtual void highlightEntry(int order, int entry) = 0;
};
