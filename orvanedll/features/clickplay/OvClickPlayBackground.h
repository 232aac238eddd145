#pragma once
// A frame of the click-to-play page that paints a picture over its whole
// area. The picture is loaded here and painted, never named in a style
// sheet, so a path with ")" or ";" cannot add rules to the page's style.
#include <QFrame>
#include <QImage>

class OvClickPlayBackground : public QFrame
{
    Q_OBJECT
public:
    explicit OvClickPlayBackground(QWidget *parent = nullptr);

    // Shows the picture of the path (backslashes read as slashes), or the
    // fallback when the path is empty or cannot be read. False when the
    // path's picture could not be read.
    bool setPicture(const QString &path, const QString &fallback);
    QImage picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
