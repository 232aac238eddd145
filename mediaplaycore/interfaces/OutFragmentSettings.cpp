#include "interfaces/OutFragmentSettings.h"

#include <QString>

#include <cwchar>

void OutFragmentSettings::set(const wchar_t* name, const wchar_t* value)
{
    if (!name || !value)
        return;
    const QString text = QString::fromWCharArray(value).trimmed();
    const struct {
        const wchar_t* name;
        int* field;
    } integers[] = {{L"fragments", &fragments},        {L"distance", &distance},
                    {L"rotation", &rotation},          {L"frag_rotation_x", &rotationX},
                    {L"frag_rotation_y", &rotationY}, {L"frag_rotation_z", &rotationZ}};
    for (const auto& entry : integers)
        if (!wcscmp(name, entry.name))
            *entry.field = text.toInt();
    if (!wcscmp(name, L"frag_scale"))
        scale = text.toFloat();
    if (!wcscmp(name, L"frag_color"))
        color = text.toFloat();
}
