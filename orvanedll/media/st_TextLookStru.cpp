#include "media/st_TextLookStru.h"

#include "media/OvRecordText.h"

using namespace OvRecordText;

st_TextLookStru::st_TextLookStru(int width, int height, bool multiLine)
    : _iWidth(width), _iHeight(height), _bMultiLine(multiLine)
{
}

void st_TextLookStru::packLook(OvOrderedMap &table) const
{
    table.insert(QStringLiteral("font"), fontToText(font));
    table.insert(QStringLiteral("_color"), colorToText(_color));
    table.insert(QStringLiteral("_bkgColor"), colorToText(_bkgColor));
    table.insert(QStringLiteral("_iWidth"), _iWidth);
    table.insert(QStringLiteral("_iHeight"), _iHeight);
    table.insert(QStringLiteral("_bMultiLine"), _bMultiLine);
}

void st_TextLookStru::unpackLook(const OvDataPack &pack)
{
    font = fontFromText(pack.value(QStringLiteral("font")).toString());
    _color = colorFromText(pack.value(QStringLiteral("_color")).toString());
    _bkgColor = colorFromText(pack.value(QStringLiteral("_bkgColor")).toString());
    _iWidth = pack.value(QStringLiteral("_iWidth")).toInt();
    _iHeight = pack.value(QStringLiteral("_iHeight")).toInt();
    _bMultiLine = pack.value(QStringLiteral("_bMultiLine")).toBool();
}
