#pragma once
// A node of the media library tree: a media item (kind 0) or a group (kind
// 1), with a parent, ordered children and a visible flag. Every node is a
// core-object creator and user and is found by GUID as a safe object.
//
// Nodes never own each other: items live as long as the media library's
// handles, groups are deleted by the media library. The tree is read and
// changed on the main thread.
#include "media/OvCoreMediaCreator.h"
#include "media/OvCoreMediaUser.h"

#include "safeobject/OvSafeObject.h"

#include <QList>

#include <algorithm>

class OvMediaNode : public OvCoreMediaCreator, public OvCoreMediaUser, public OvSafeObject
{
    Q_OBJECT
public:
    enum Kind { MediaItemNode = 0, GroupNode = 1 };

    explicit OvMediaNode(int kind);
    ~OvMediaNode() override;

    int kind() const { return m_kind; }
    OvMediaNode *parent() const { return m_parent; }
    OvMediaNode *grandParent() const { return m_parent ? m_parent->m_parent : nullptr; }
    const QList<OvMediaNode *> &children() const { return m_children; }
    int childCount() const { return m_children.size(); }
    bool isEmpty() const { return m_children.isEmpty(); }
    OvMediaNode *childAt(int index) const { return m_children.value(index); }
    int indexInParent() const { return m_parent ? m_parent->indexOfChild(this) : -1; }
    int indexOfChild(const OvMediaNode *node) const;
    // The child after (before) the given one; null for the last (first) child
    // and for a node that is not a child.
    OvMediaNode *nextChild(const OvMediaNode *node) const;
    OvMediaNode *previousChild(const OvMediaNode *node) const;
    // Number of ancestors: 0 for the root, 1 for a library.
    int depth() const;
    // Walks up from the node while it lies deeper than depth.
    static OvMediaNode *ancestorAtDepth(OvMediaNode *node, int depth);
    // The library holding the node; the root and the libraries themselves.
    static OvMediaNode *topLevelAncestor(OvMediaNode *node) { return ancestorAtDepth(node, 1); }

    // Moves the node under a new parent (or none), at the end; no message.
    void setParent(OvMediaNode *parent);
    // Re-parents a node that has no parent yet at the index (-1 or out of
    // range: at the end); message 1610 only when notify is set.
    void addChild(OvMediaNode *child, int index, bool notify);
    // Detaches a child (message 1609 first when notify is set); returns it.
    OvMediaNode *removeChild(OvMediaNode *child, bool notify);
    // Sorts the children in place with a strict weak order; no signal.
    template <class Less>
    void sortChildren(Less less)
    {
        std::stable_sort(m_children.begin(), m_children.end(), less);
    }

    // Brackets many changes of the children so that views rebuild once:
    // childrenChanged follows the release of the outermost touch.
    void touch() { ++m_touchCount; }
    void releaseTouch();
    bool isTouched() const { return m_touchCount > 0; }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isRemoved() const { return m_removed; }
    void markRemoved() { m_removed = true; }
    // The group was the selected one when the library was saved.
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

signals:
    void visibleChanged();
    void childIndexChanged(OvMediaNode *child, int index);
    void childrenChanged();

private:
    void dropChild(OvMediaNode *child);

    const int m_kind;
    OvMediaNode *m_parent = nullptr;
    QList<OvMediaNode *> m_children;
    bool m_visible = true;
    int m_touchCount = 0;
    bool m_removed = false;
    bool m_selected = false;
};
