#include "features/audio/play/OvAudioPlayListDelegate.h"

#include "features/audio/play/OvAudioPlayListModel.h"

#include <QPainter>

OvAudioPlayListDelegate::OvAudioPlayListDelegate(QObject *parent) : QItemDelegate(parent), m_rowHeight(32) {}

QSize OvAudioPlayListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), m_rowHeight);
}

QPixmap OvAudioPlayListDelegate::modePicture(int mode)
{
    static const QPixmap pictures[] = {
        QPixmap(QStringLiteral(":/audioplay/Resources/audioplay/btn_xunhuan_dis_nor_hot_pre.png")),
        QPixmap(QStringLiteral(":/audioplay/Resources/audioplay/btn_xiayige_dis_nor_hot_pre.png")),
        QPixmap(QStringLiteral(":/audioplay/Resources/audioplay/btn_stop_dis_nor_hot_pre.png")),
    };
    return mode >= 0 && mode <= 2 ? pictures[mode] : QPixmap();
}

QRect OvAudioPlayListDelegate::shortcutBox(const QRect &row)
{
    return QRect(row.x() + row.width() - 135, row.y() + (row.height() - 16) / 2, 16, 16);
}

QPoint OvAudioPlayListDelegate::modePictureAt(const QRect &row)
{
    return QPoint(row.x() + row.width() - 105, row.y() + (row.height() - 24) / 2 + 3);
}

void OvAudioPlayListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant data = index.data(Qt::DisplayRole);
    const AudioPlayListItem__ item = data.canConvert<AudioPlayListItem__>() ? data.value<AudioPlayListItem__>() : AudioPlayListItem__();
    const QRect &r = option.rect;
    const QFontMetrics metrics(option.font);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    QColor background(option.state & QStyle::State_MouseOver ? "#2d4462" : "#1d1d1d");
    if (option.state & QStyle::State_Selected)
        background = QColor("#255085");
    painter->setBrush(background);
    painter->drawRect(r.adjusted(1, 1, -1, -1));
    if (item.playing) {
        static const QPixmap mark(QStringLiteral(":/timecode/Resources/timecode/icon_currentyuan.png"));
        painter->drawPixmap(QPoint(r.x(), r.y() + r.height() / 2 - 5), mark);
    }
    QColor text("#eeeeee");
    if (item.played)
        text = QColor("#999999");
    if (option.state & QStyle::State_Selected)
        text = QColor("#eeeeee");
    if (item.missing)
        text = Qt::red;
    painter->setPen(text);
    painter->setFont(option.font);
    QString name = item.name;
    if (metrics.horizontalAdvance(name) >= nameWidth(r))
        name = metrics.elidedText(name, Qt::ElideRight, nameWidth(r));
    painter->drawText(QRect(r.x() + 16, r.y(), r.width(), r.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
    const int key = static_cast<unsigned char>(item.shortCut);
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        painter->save();
        QFont font = painter->font();
        font.setPixelSize(16);
        painter->setFont(font);
        painter->fillRect(shortcutBox(r), QColor(0, 0, 0, 111));
        painter->drawText(shortcutBox(r), Qt::AlignCenter, QString(QChar(key)));
        painter->restore();
    }
    const QPixmap mode = modePicture(item.mode);
    if (!mode.isNull())
        painter->drawPixmap(modePictureAt(r), mode);
    painter->drawText(QRect(r.x(), r.y(), r.width() - 16, r.height()), Qt::AlignRight | Qt::AlignVCenter, item.durationText);
    painter->restore();
}
