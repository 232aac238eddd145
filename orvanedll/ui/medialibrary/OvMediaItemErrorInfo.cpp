#include "ui/medialibrary/OvMediaItemErrorInfo.h"

#include "media/OvMediaItemBase.h"

QString OvMediaItemErrorInfo::mediaTypeName() const
{
    return m_item->typeName();
}

QString OvMediaItemErrorInfo::errorText() const
{
    return m_item->record()->excp;
}

QString OvMediaItemErrorInfo::path() const
{
    return m_item->path();
}
