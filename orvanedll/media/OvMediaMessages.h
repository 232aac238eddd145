#pragma once
// Message-bus ids that the media items send and receive.
namespace OvMediaMessage {
enum : int {
    CoreEventPublished = 1279,    // core event kind 9 republished: core pointer and value text
    CoreEventEnded = 1280,        // core event kind 11 with value -1 republished: core pointer
    PlayListMediaReplaced = 1283, // a play list's entries play another item: each program file item of it
    CoreEventNotice = 1291,       // core event kind 8 republished: core pointer
    MediaItemAdded = 1601,
    MediaItemRenamed = 1605,      // the item as sender and as pointer
    MediaNodeRemoved = 1609,      // the node as value
    MediaNodeAdded = 1610,        // the node as value
    MediaGroupRenamed = 1611,     // the group as pointer
    LiveSizeChanged = 1613,       // a live input's picture size changed: the item as pointer
    PictureOptChanged = 1626,     // a picture's optimisation changed: the item as pointer
    CoreState = 1616,             // OvCoreStatePayload: core object and play state
    CoreEvent = 1617,             // shared OvCoreEventRecord
};
}
