#pragma once
// The host's work-page builder, handed in through provider slot 0 before the
// main window is initialised. The main window asks it once for the page it
// places in its page stack.
class QWidget;

class IOrvaneHostObject
{
public:
    // Operation 1: builds the work page for the window (null when the host
    // has none). The window takes ownership of the page.
    virtual QWidget *workPage(QWidget *window) = 0;

protected:
    ~IOrvaneHostObject() = default;
};
