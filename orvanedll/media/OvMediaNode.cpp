#include "media/OvMediaNode.h"

#include "media/OvMediaMessages.h"

#include "msgbus/OvMsgEngine.h"

OvMediaNode::OvMediaNode(int kind)
    : m_kind(kind)
{
}

OvMediaNode::~OvMediaNode()
{
    // Children stay where they are: their lifetime belongs to the library.
    for (OvMediaNode *child : m_children)
        if (child->m_parent == this)
            child->m_parent = nullptr;
    m_children.clear();
    if (m_parent)
        m_parent->dropChild(this);
}

int OvMediaNode::indexOfChild(const OvMediaNode *node) const
{
    return m_children.indexOf(const_cast<OvMediaNode *>(node));
}

OvMediaNode *OvMediaNode::nextChild(const OvMediaNode *node) const
{
    const int index = indexOfChild(node);
    return index < 0 ? nullptr : m_children.value(index + 1);
}

OvMediaNode *OvMediaNode::previousChild(const OvMediaNode *node) const
{
    const int index = indexOfChild(node);
    return index < 1 ? nullptr : m_children.at(index - 1);
}

int OvMediaNode::depth() const
{
    int levels = 0;
    for (const OvMediaNode *up = m_parent; up; up = up->m_parent)
        ++levels;
    return levels;
}

OvMediaNode *OvMediaNode::ancestorAtDepth(OvMediaNode *node, int depth)
{
    if (!node)
        return nullptr;
    int level = node->depth();
    while (level > depth && node->m_parent) {
        node = node->m_parent;
        --level;
    }
    return node;
}

void OvMediaNode::releaseTouch()
{
    if (--m_touchCount <= 0) {
        m_touchCount = 0;
        emit childrenChanged();
    }
}

// A group emptied child by child from either end (a library cleared in
// the order its groups show their items) gives each child back at once
// instead of searching the whole list for it.
void OvMediaNode::dropChild(OvMediaNode *child)
{
    if (m_children.isEmpty())
        return;
    if (m_children.first() == child)
        m_children.removeFirst();
    else if (m_children.last() == child)
        m_children.removeLast();
    else
        m_children.removeOne(child);
}

void OvMediaNode::setParent(OvMediaNode *parent)
{
    if (m_parent)
        m_parent->dropChild(this);
    m_parent = parent;
    if (m_parent)
        m_parent->m_children.append(this);
}

void OvMediaNode::addChild(OvMediaNode *child, int index, bool notify)
{
    if (!child || child->m_parent || child == this)
        return;
    child->setParent(this);
    if (index >= 0 && index < m_children.size() - 1)
        m_children.move(m_children.size() - 1, index);
    child->m_visible = m_visible && child->m_visible;
    emit child->visibleChanged();
    if (notify)
        OvMsgEngine::instance()->sendMessage(OvMediaMessage::MediaNodeAdded, child, false);
}

OvMediaNode *OvMediaNode::removeChild(OvMediaNode *child, bool notify)
{
    if (!child || child->m_parent != this)
        return child;
    if (notify)
        OvMsgEngine::instance()->sendMessage(OvMediaMessage::MediaNodeRemoved, child, false);
    child->setParent(nullptr);
    return child;
}

void OvMediaNode::setVisible(bool visible)
{
    m_visible = visible;
    emit visibleChanged();
}
