#pragma once
// Message-bus ids that the media manager sends and receives (the tree's own
// and the items' own are in media/OvMediaMessages.h).
namespace OvLibraryMessage {
enum : int {
    SettingsChanged = 1102,    // received: QStringList of the changed keys
    ProjectClosing = 1159,     // received
    ItemLeaving = 1602,        // the item, sent with the item as sender
    ItemLeftGroup = 1603,      // the item
    RemoveItemById = 1604,     // GUID text: remove that item
    GroupCreated = 1606,       // the group
    GroupDeleting = 1607,      // the group, emptied, about to be deleted
    ShowItems = 1612,          // the item to show and select in the library
    CoreRegistered = 1614,     // posted: the core object
    CoreUnregistered = 1615,   // posted: the core object
    BatchBegins = 1620,
    BatchEnds = 1621,
    KvKeysChanged = 1707,      // posted, no payload
};
}
