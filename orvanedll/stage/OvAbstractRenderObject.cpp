#include "stage/OvAbstractRenderObject.h"

#include "interfaces/IOrvaneRenderObject.h"

#include <string>

OvAbstractRenderObject::~OvAbstractRenderObject() = default;

void OvAbstractRenderObject::setName(const QString &name)
{
    if (IOrvaneRenderObject *core = renderObject())
        core->SetName(name.toStdWString().c_str());
    m_name = name;
}

QString OvAbstractRenderObject::name() const
{
    return m_name;
}

void OvAbstractRenderObject::setObjectCallback(ObjectCallback callback)
{
    m_objectCallback = std::move(callback);
}

void OvAbstractRenderObject::setRectAttachedCallback(RectAttachedCallback callback)
{
    m_rectCallback = std::move(callback);
}

void OvAbstractRenderObject::notifyObject(void *object)
{
    if (object && m_objectCallback)
        m_objectCallback(object);
}

void OvAbstractRenderObject::notifyRectAttached(OvRenderRectBase *rect)
{
    if (rect && m_rectCallback)
        m_rectCallback(rect);
}
