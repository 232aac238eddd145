#pragma once
// Paints one row of the background-audio list: the background (hovered,
// selected), the playing mark, the name elided to leave room for the
// shortcut box and the play-mode picture, and the duration at the right.
// Text is grey once played, red when the file is missing.
#include <QItemDelegate>

class OvAudioPlayListDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit OvAudioPlayListDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The picture of a play mode; null for none.
    static QPixmap modePicture(int mode);
    // Where the parts of a row lie, for a row rectangle.
    static QRect shortcutBox(const QRect &row);
    static QPoint modePictureAt(const QRect &row);
    static int nameWidth(const QRect &row) { return row.width() - 150; }

private:
    int m_rowHeight;
};
