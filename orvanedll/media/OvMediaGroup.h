#pragma once
// A folder of the media library tree (a tab or sub-folder) holding media
// items and further groups. A core-object creator that never makes core
// objects. The media library makes groups and sets the kinds each accepts;
// the group packs itself with its children, renames, duplicates and finds
// items by path.
#include "media/OvMediaNode.h"

#include "datapack/OvDataPack.h"

#include <QString>

#include <functional>

class OvMediaItemBase;

class OvMediaGroup : public OvMediaNode
{
    Q_OBJECT
public:
    using ItemPredicate = std::function<bool(OvMediaItemBase *)>;

    static QString reservedGroupId() { return QStringLiteral("{70A9AC15-202B-45C7-9183-E3028301B86D}"); }
    // Items of this group are never written into packs.
    static QString virtualGroupId() { return QStringLiteral("{VIRTUALMEDIA_GROUP_ID}"); }

    OvMediaGroup(const QString &guid, const QString &name, int groupType);
    // Detaches the group from its parent with the node-removed message.
    ~OvMediaGroup() override;

    QString name() const { return m_name; }
    // Emits nameChanged, then sends message 1611.
    void setName(const QString &name);
    int groupType() const { return m_groupType; }
    int acceptedTypes() const { return m_acceptedTypes; }
    void setAcceptedTypes(int mask) { m_acceptedTypes = mask; }
    bool isUnfold() const { return m_unfold; }
    void setUnfold(bool unfold) { m_unfold = unfold; }
    bool isReservedGroup() const;

    // "MediaGroup" for a group right below a library's root, "group" for a
    // nested one; then every live child, split parts left out.
    void toPack(OvDataPack pack) const;
    // The first item at any depth whose path matches with "\" taken as "/".
    OvMediaItemBase *findItemByPath(const QString &path) const;
    // The media items among the children (and below them when recursing),
    // each child before what lies below it.
    QList<OvMediaItemBase *> collectMediaItems(const ItemPredicate &predicate, bool recurse) const;
    // The child at the index when it is of class T, else null.
    template <class T>
    T *childOfClassAt(int index) const
    {
        return dynamic_cast<T *>(childAt(index));
    }
    OvMediaGroup *childGroupAt(int index) const { return childOfClassAt<OvMediaGroup>(index); }

    // The children of class T that the predicate accepts (all without one);
    // recursing, each child is followed by the results from below it.
    template <class T>
    QList<T *> findChildren(const std::function<bool(T *)> &predicate, bool recursive) const
    {
        QList<T *> found;
        appendChildren<T>(this, predicate, recursive, found);
        return found;
    }
    QList<OvMediaGroup *> childGroups(bool recursive) const { return findChildren<OvMediaGroup>({}, recursive); }
    // Every child; recursing, then what lies below each child in child order.
    QList<OvMediaNode *> collectChildren(bool recursive) const;
    // The first child group in pre-order that the predicate accepts (the
    // first group at all without one), or null.
    OvMediaGroup *findGroup(const std::function<bool(OvMediaGroup *)> &predicate, bool recursive) const;

    // A copy named after this group with "副本" appended, made under the
    // anchor's parent at the index; its pre-plans and groups are duplicated
    // into it. Null when no group was made.
    OvMediaGroup *duplicate(OvMediaNode *anchor, int index) const;

    IOrvaneRenderObject *createCoreMedia(int) override { return nullptr; }
    long openCore(IOrvaneRenderObject *) override { return 0; }
    bool deleteCoreMedia(IOrvaneRenderObject *) override { return true; }
    void onCoreStateChanged(IOrvaneRenderObject *, int &) override {}

signals:
    void nameChanged(const QString &name);

private:
    template <class T>
    static void appendChildren(const OvMediaNode *node, const std::function<bool(T *)> &predicate, bool recursive,
                               QList<T *> &found)
    {
        for (OvMediaNode *child : node->children()) {
            auto *match = dynamic_cast<T *>(child);
            if (match && (!predicate || predicate(match)))
                found.append(match);
            if (recursive && !child->isEmpty())
                appendChildren<T>(child, predicate, true, found);
        }
    }

    OvMediaGroup *duplicateUnder(OvMediaNode *parent, int groupType, int index) const;

    QString m_name;
    int m_groupType;
    int m_acceptedTypes = -1;
    bool m_unfold = false;
};
