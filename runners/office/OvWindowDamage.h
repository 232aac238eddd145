#pragma once
// Tells whether a window was drawn on, through the X DAMAGE extension on the
// window helpers' connection (main thread), as drawing on its screen: the
// windows inside it draw there, unseen by its own damage. On the runner's
// private display only the show draws. The show's window is copied
// only when the show drew on it, not again and again while a slide stands
// still. Without the extension, or once the helpers' display was closed or
// opened again, every question answers "drawn".
#include "office/Win32APIHelper.h"

struct _XDisplay;

class OvWindowDamage
{
public:
    explicit OvWindowDamage(Win32APIHelper::HWND window);
    ~OvWindowDamage();
    OvWindowDamage(const OvWindowDamage &) = delete;
    OvWindowDamage &operator=(const OvWindowDamage &) = delete;

    // True when the window was drawn on since the last true answer (and for
    // the first question); drawing after it is told by the next one.
    bool takeDrawn();
    // Whether the show drew since the last true answer of takeDrawn(),
    // without taking it: reads what the connection has received.
    bool drawnSinceTaken();
    // A copy after a true answer failed: the next question answers true.
    void keepDrawn() { drawn = true; }
    // The connection's socket, readable when the show draws; -1 when the
    // extension does not watch.
    int socket() const;
    // Whether the extension watches the window.
    bool watching() const;
    // Takes the damage notices the connection has received or can read
    // without waiting.
    void readEvents();

private:
    bool sameConnection() const;

    _XDisplay *connection = nullptr;
    unsigned long damage = 0;
    int eventBase = 0;
    bool drawn = true;
};
