#pragma once
// A media item as the media dialogs read it: its kind's name, the error it
// recorded when it failed to open, and its path.
#include "smalldialogs/OvMediaItemInfo.h"

class OvMediaItemBase;

class OvMediaItemErrorInfo : public OvMediaItemInfo
{
public:
    explicit OvMediaItemErrorInfo(const OvMediaItemBase *item) : m_item(item) {}

    QString mediaTypeName() const override;
    QString errorText() const override;
    QString path() const override;

private:
    const OvMediaItemBase *m_item;
};
