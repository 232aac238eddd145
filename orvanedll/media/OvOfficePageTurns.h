#pragma once
// Turning the pages of several office items at once, as the page keys and
// the remote control's next-page and previous-page requests do: one office
// page command per item, in list order. Items that are not office items are
// passed over.
#include <QList>

class OvMediaItemBase;

class OvOfficePageTurns
{
public:
    // How many items were turned.
    static int officeNextPageOfItems(const QList<OvMediaItemBase *> &items);
    static int officePreviousPageOfItems(const QList<OvMediaItemBase *> &items);
    // Each presentation among the items starts its show when it is stopped
    // and stops it when it runs.
    static int togglePlayOfItems(const QList<OvMediaItemBase *> &items);

private:
    static int turn(const QList<OvMediaItemBase *> &items, bool previous);
};
