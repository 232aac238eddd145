#pragma once
// A template file: an indented XML document whose only element is the pack
// "Template", holding the project's "MonitorLayout" pack.
#include "datapack/OvDataPack.h"

#include <QByteArray>

class OvTemplateFile
{
public:
    static QByteArray write(const OvDataPack &layout);
    // The "MonitorLayout" child of the document; an empty pack of that name
    // when it has none; false when the document does not read.
    static bool readLayout(const QByteArray &bytes, OvDataPack &layout);
};
