#pragma once
// The media libraries as the remote client reads them ("MediaLibs"): one
// library entry per library of the media, play-list and pre-plan kinds and
// the program library, each with its groups and items. Hidden sub-groups of
// the ordinary libraries are left out with everything below them; hidden
// items are sent. The pre-plan library lists its groups at any depth, each
// with the pre-plans below it; the program library is sent as a pre-plan
// library whose groups list the pre-plans lying directly in a group of their
// name.
#include "remote/websocket/OvRemoteLibraryTreeSink.h"

#include <QJsonArray>
#include <QString>

class OvMediaGroup;
class OvMediaItemBase;
class OvMediaLibraryManager;

class OvRemoteMediaLibraryTree
{
public:
    static constexpr int prePlanType = 0x20000;
    static constexpr int insertInvokeType = 1;

    // Every library entry; empty without a library of the kinds sent.
    static QJsonArray mediaLibs(const OvMediaLibraryManager *library);
    // The GetMediaLibs reply's text.
    static QString mediaLibsReply(const OvMediaLibraryManager *library, const QString &identificationID);
    // Appends the entries of the group's direct children.
    static void saveTreeNodeResourcesByGroup(QJsonArray &entries, const OvMediaGroup *group);
    // Hands every library entry to the sink.
    static void walk(const OvMediaLibraryManager *library, OvRemoteLibraryTreeSink &sink);

private:
    static void walkChildren(const OvMediaGroup *group, OvRemoteLibraryTreeSink &sink);
    static void item(const OvMediaItemBase *item, OvRemoteLibraryTreeSink &sink,
                     OvRemoteLibraryTreeSink::Insert insert = OvRemoteLibraryTreeSink::NoInsert);
    static void prePlanGroups(const OvMediaGroup *prePlanRoot, OvRemoteLibraryTreeSink &sink);
    static void programGroups(const OvMediaGroup *programRoot, OvRemoteLibraryTreeSink &sink);
};
