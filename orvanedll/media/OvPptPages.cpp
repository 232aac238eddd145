#include "media/OvPptPages.h"

namespace OvPptPages {

QSize fitResolution(const QSize &resolution, const QSize &slide)
{
    if (slide.isEmpty() || resolution.isEmpty())
        return resolution;
    const qint64 rw = resolution.width(), rh = resolution.height();
    const qint64 sw = slide.width(), sh = slide.height();
    if (rh * sw < rw * sh)
        return QSize(int(rh * sw / sh), resolution.height());
    if (rw * sh < rh * sw)
        return QSize(resolution.width(), int(rw * sh / sw));
    return resolution;
}

int pageCount(const QDir &folder)
{
    QDir pages(folder);
    pages.setFilter(QDir::Files | QDir::CaseSensitive);
    pages.setNameFilters({QStringLiteral("*.JPG")});
    return pages.entryList().size();
}

} // namespace OvPptPages
