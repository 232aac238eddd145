#pragma once
// A window's first paint goes into a backing store the platform allocates
// for it just then: megabytes of fresh pages (a 1322 x 619 dialog is 3.3 MB),
// each of which faults on its own as the paint first reaches it. Called as a
// top-level window shows, this has the platform's store made at the window's
// size at once and its pages mapped in one call, as huge pages where the
// system offers them. Qt still finds its store unsized and sizes it in the
// first paint, as for any new window (and so paints the whole window once):
// the platform keeps the image it already has at that size. Should the
// window be mapped at another size, the platform makes a new image as usual.
class QWidget;

class OvBackingStorePrefault
{
public:
    // For the window around `widget`, when it has its native window and its
    // backing store has never been sized (a window not shown before).
    static void prepare(QWidget *widget);
};
