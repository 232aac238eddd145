#include "control/external/OvTimecodePrePlanOrderListDelegate.h"

#include "control/external/TimecodePrePlanListItem__.h"

#include <QHash>
#include <QPainter>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initTimecodePictures()
{
    Q_INIT_RESOURCE(timecode_pictures);
}

QPixmap fitThumbnail(const QPixmap &picture)
{
    const QSize target(OvTimecodePrePlanOrderListDelegate::thumbnailWidth,
                       OvTimecodePrePlanOrderListDelegate::thumbnailHeight);
    if (picture.size() == target)
        return picture;
    const QPixmap scaled =
        picture.isNull() ? picture : picture.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    if (scaled.size() == target)
        return scaled;
    QImage fitted(target, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&fitted);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(fitted.rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!scaled.isNull())
        painter.drawPixmap((target.width() - scaled.width()) / 2, (target.height() - scaled.height()) / 2, scaled);
    painter.end();
    return QPixmap::fromImage(fitted);
}

OvTimecodePrePlanOrderListDelegate::OvTimecodePrePlanOrderListDelegate(QObject *parent) : QItemDelegate(parent) {}

QPixmap OvTimecodePrePlanOrderListDelegate::picture(const QString &name)
{
    static QHash<QString, QPixmap> loaded;
    const auto found = loaded.constFind(name);
    if (found != loaded.constEnd())
        return *found;
    static const bool ready = (initTimecodePictures(), true);
    Q_UNUSED(ready)
    QPixmap made(QStringLiteral(":/timecode/Resources/timecode/") + name);
    if (name == QLatin1String("defaule_thumb.png"))
        made = fitThumbnail(made);
    loaded.insert(name, made);
    return made;
}

QSize OvTimecodePrePlanOrderListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), m_rowHeight};
}

void OvTimecodePrePlanOrderListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                               const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    const TimecodePrePlanListItem__ row =
        value.canConvert<TimecodePrePlanListItem__>() ? value.value<TimecodePrePlanListItem__>() : TimecodePrePlanListItem__();
    const QRect r = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(row.playing ? QStringLiteral("#2d4462") : QStringLiteral("#1d1d1d")));
    painter->drawRect(r.adjusted(1, 1, -1, -1));
    if (row.playing)
        painter->drawPixmap(r.x(), r.y() + r.height() / 2 - 5, picture(QStringLiteral("icon_currentyuan.png")));
    painter->drawPixmap(r.x() + 24, r.y() + 2,
                        row.thumbnail.isNull() ? picture(QStringLiteral("defaule_thumb.png")) : row.thumbnail);
    const QFontMetrics metrics(option.font);
    const int available = r.width() - metrics.horizontalAdvance(row.timeText) - 110;
    QString name = row.name;
    if (metrics.horizontalAdvance(name) >= available)
        name = metrics.elidedText(name, Qt::ElideRight, std::max(available, 0));
    painter->setFont(option.font);
    painter->setPen(Qt::white);
    painter->drawText(QRect(r.x() + 84, r.y(), r.width(), r.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
    painter->drawText(QRect(r.x(), r.y(), r.width() - 16, r.height()), Qt::AlignRight | Qt::AlignVCenter, row.timeText);
    painter->restore();
}
