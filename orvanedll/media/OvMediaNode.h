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

    // Moves the node under a new parent (or none), at the end; no message.
    void setParent(OvMediaNode *parent);
    // Re-parents a node that has no parent yet at the index (-1 or out of
    // range: at the end); message 1610 only when notify is set.
    void addChild(OvMediaNode *child, int index, bool notify);
    // Detaches a child (message 1609 first when notify is set); returns it.
    OvMediaNode *removeChild(OvMediaNode *child, bool notify);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isRemoved() const { return m_removed; }
    void markRemoved() { m_removed = true; }

signals:
    void visibleChanged();

private:
    const int m_kind;
    OvMediaNode *m_parent = nullptr;
    QList<OvMediaNode *> m_children;
    bool m_visible = true;
    bool m_removed = false;
};
