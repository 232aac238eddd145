#pragma once
// The media libraries as the remote client reads them ("MediaLibs"): one
// library entry per library of the media, play-list and pre-plan kinds and
// the program library, each with its groups and items. Hidden sub-groups of
// the ordinary libraries are left out with everything below them; hidden
// items are sent. The pre-plan library lists its groups at any depth, each
// with the pre-plans below it; the program library is sent as a pre-plan
// library whose groups list the pre-plans lying directly in a group of their
// name.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <functional>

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
    // Appends the entries of the group's direct children.
    static void saveTreeNodeResourcesByGroup(QJsonArray &entries, const OvMediaGroup *group);

private:
    static QJsonObject itemEntry(const OvMediaItemBase *item);
    static QJsonObject groupEntry(const OvMediaGroup *group, const QJsonArray &content);
    static QJsonObject libraryEntry(const OvMediaGroup *library, int reportedType, const QJsonArray &content);
    static QJsonArray groupEntries(const QList<OvMediaGroup *> &groups,
                                   const std::function<QJsonArray(const OvMediaGroup *)> &contentOf);
    static QJsonArray prePlanGroups(const OvMediaGroup *prePlanRoot);
    static QJsonArray programGroups(const OvMediaGroup *programRoot);
};
