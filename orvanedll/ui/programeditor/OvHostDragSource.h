#pragma once
// A small window of the host driver from which one media item is dragged in
// the media drag format, as a tile of the media library drags it; a pointer
// driven from outside (xdotool) presses on it and moves away to start the
// drag. Main thread only.
#include <QPointer>
#include <QWidget>

class OvMediaItemBase;

class OvHostDragSource : public QWidget
{
    Q_OBJECT
public:
    explicit OvHostDragSource(QWidget *parent = nullptr);
    void setMedia(OvMediaItemBase *media);
    int dragsStarted() const { return m_drags; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<OvMediaItemBase> m_media;
    QPoint m_pressedAt;
    bool m_pressed = false;
    int m_drags = 0;
};
