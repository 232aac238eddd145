#pragma once
// Paints one row of a time-code sequence's page: the playing row
// highlighted with a marker, the thumbnail, the name (cut with an ellipsis
// where the time text needs the room) and the moment at the right.
#include <QItemDelegate>
#include <QPixmap>

// The 48 x 28 fitting of the row thumbnails: scaled to cover, centred,
// the overflow cropped; a null picture gives a transparent one.
QPixmap fitThumbnail(const QPixmap &picture);

class OvTimecodePrePlanOrderListDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    static constexpr int thumbnailWidth = 48;
    static constexpr int thumbnailHeight = 28;

    explicit OvTimecodePrePlanOrderListDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The pictures of the time-code panel, loaded once.
    static QPixmap picture(const QString &name);

private:
    int m_rowHeight = 32;
};
