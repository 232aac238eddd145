#pragma once
// One cell of the click-to-play page: the covers of the cell's files take
// turns, each staying for the stay time, and a press with the left button
// asks to play the media whose cover is showing. A cell without files shows
// the default picture; a cover the cache has not (yet) got shows the
// failure picture until its load finishes.
#include "features/clickplay/OvDemandFiles.h"

#include <QLabel>
#include <QStringList>
#include <QTimer>

class OvClickPlayItemWidget : public QLabel
{
    Q_OBJECT
public:
    // intervalMs 0 (or less) leaves the first cover in place: no rotation.
    OvClickPlayItemWidget(const OvDemandFiles &cell, int intervalMs, QWidget *parent = nullptr);

    int currentIndex() const { return m_current; }
    QStringList covers() const { return m_covers; }
    // The media of the cover showing; empty for a cell without files.
    QString currentMedia() const;
    bool rotates() const { return m_timer.isActive(); }
    // One step of the rotation, as the timer takes it.
    void rotate();

    static QImage defaultPicture();
    static QImage failurePicture();

signals:
    void mouseClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showCover();
    void showPicture(const QImage &picture);
    void showFallback(const QImage &picture);
    void onLoadFinished(const QString &path);

    QStringList m_covers;
    QStringList m_media;
    int m_current = 0;
    QTimer m_timer;
};
