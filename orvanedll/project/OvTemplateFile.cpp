#include "project/OvTemplateFile.h"

#include "datapack/OvDataPackXml.h"

#include <QXmlStreamWriter>

QByteArray OvTemplateFile::write(const OvDataPack &layout)
{
    OvDataPack root;
    root.setName(QStringLiteral("Template"));
    root.appendChild(layout.clone());
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    const bool whole = OvDataPack::writeXml(writer, root);
    writer.writeEndDocument();
    return whole ? bytes : QByteArray();
}

bool OvTemplateFile::readLayout(const QByteArray &bytes, OvDataPack &layout)
{
    OvDataPack root;
    if (!OvDataPackXml::readDocument(bytes, root))
        return false;
    layout = root.child(QStringLiteral("MonitorLayout")).clone();
    layout.setName(QStringLiteral("MonitorLayout"));
    return true;
}
