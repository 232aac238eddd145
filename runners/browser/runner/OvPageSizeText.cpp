#include "runner/OvPageSizeText.h"

#include "runner/BrowserFrameHeader.h"

#include <QStringList>

OvPageSizeText::Result OvPageSizeText::parse(const QString &text, QSize *size)
{
    const QStringList parts = text.split(QLatin1Char('*'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return Ignored;
    bool okWidth = false, okHeight = false;
    const qlonglong width = parts[0].toLongLong(&okWidth);
    const qlonglong height = parts[1].toLongLong(&okHeight);
    if (!okWidth || !okHeight || width <= 0 || height <= 0)
        return Ignored;
    if (width > BrowserFrameHeader::maxWidth || height > BrowserFrameHeader::maxHeight)
        return TooLarge;
    *size = QSize(int(width), int(height));
    return Accepted;
}

QString OvPageSizeText::format(const QSize &size)
{
    return QStringLiteral("%1*%2").arg(size.width()).arg(size.height());
}

const QStringList &OvPageSizeText::choices()
{
    static const QStringList list{
        "3840*2160", "2560*1600", "2560*1440", "2048*1536", "2048*1280", "1920*2160", "1920*1440",
        "1920*1200", "1920*1080", "1768*992",  "1680*1050", "1600*1200", "1600*1024", "1600*900",
        "1366*768",  "1360*768",  "1280*1024", "1280*960",  "1280*800",  "1280*768",  "1280*720",
        "1176*664",  "1152*864",  "1024*768",  "800*600"};
    return list;
}
