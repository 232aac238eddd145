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
        m_parent->m_children.removeOne(this);
}

int OvMediaNode::indexOfChild(const OvMediaNode *node) const
{
    return m_children.indexOf(const_cast<OvMediaNode *>(node));
}

void OvMediaNode::setParent(OvMediaNode *parent)
{
    if (m_parent)
        m_parent->m_children.removeOne(this);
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
