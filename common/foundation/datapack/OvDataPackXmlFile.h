#pragma once
// A data pack as an XML document file: the pack is the root element. Saving
// goes through the safe writer, so a failed save leaves the previous file as
// it was; a document larger than the reader takes is refused before anything
// is written, so no file is saved that could not be opened again.
#include "datapack/OvDataPack.h"

#include <QByteArray>
#include <QString>

class OvDataPackXmlFile
{
public:
    // The indented UTF-8 document of the pack. False, with a reason, when the
    // pack holds what XML cannot carry or the document would be larger than
    // OvBoundedXml::MaxDocumentBytes, the most the reader accepts.
    static bool render(const OvDataPack &pack, QByteArray &document, QString *errorText = nullptr);
    // Writes the document of `render`. False, with a reason, when it cannot
    // be made or written; the old file then stays as it was.
    static bool save(const QString &path, const OvDataPack &pack, QString *errorText = nullptr);
    // Reads the root element into `pack`; `pack` is replaced only on success.
    static bool load(const QString &path, OvDataPack &pack, QString *errorText = nullptr);
};
