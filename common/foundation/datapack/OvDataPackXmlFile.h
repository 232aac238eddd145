#pragma once
// A data pack as an XML document file: the pack is the root element. Saving
// goes through a temporary file that replaces the old one only when all of
// it was written, so a failed save leaves the previous file as it was.
#include "datapack/OvDataPack.h"

#include <QString>

class OvDataPackXmlFile
{
public:
    // Writes an indented UTF-8 document. False, with a reason, when the file
    // cannot be written or the pack holds what XML cannot carry.
    static bool save(const QString &path, const OvDataPack &pack, QString *errorText = nullptr);
    // Reads the root element into `pack`; `pack` is replaced only on success.
    static bool load(const QString &path, OvDataPack &pack, QString *errorText = nullptr);
};
