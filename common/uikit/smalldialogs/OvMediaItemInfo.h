#pragma once
// What the media dialogs read of a media item: its media type's display
// name, the error text it recorded when it failed to open, and its file path.
// The media items implement it; the dialogs receive it as their parameter.
#include <QString>

class OvMediaItemInfo
{
public:
    virtual ~OvMediaItemInfo() = default;
    virtual QString mediaTypeName() const = 0;
    virtual QString errorText() const = 0;
    virtual QString path() const = 0;
};
