#pragma once
// The header over one of the output and screen editor's lists: a picture at
// its left, its title (a label in its layout, between the two) and a row of
// picture buttons at its right. The picture and the buttons are painted and
// hit-tested by the bar itself, so a header holds one child widget instead
// of one per part. Each button keeps the object name it had as a widget
// ("btnAddScreen", ...), by which the editor and its tests name it.
#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QVector>

class QLabel;

class OvListHeaderBar : public QFrame
{
    Q_OBJECT
public:
    static constexpr int barHeight = 32;

    OvListHeaderBar(QWidget *parent, const QString &name);

    // The title, stretched between the picture and the buttons.
    void setTitle(QLabel *title);
    // Shown at the icon size of a flat push button, as the header always had.
    void setPicture(const QPixmap &picture);
    // Appends a button painted from a four-frame strip (disabled, normal,
    // hovered, pressed).
    void addButton(const QString &name, const QImage &strip);
    void setButtonStrip(const QString &name, const QImage &strip);

    bool hasButton(const QString &name) const { return indexOf(name) >= 0; }
    QStringList buttonNames() const;
    // Where the button sits in the bar; empty when there is none of that name.
    QRect buttonRect(const QString &name) const;
    // What a release over the button does.
    void click(const QString &name);

signals:
    void clicked(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Button
    {
        QString name;
        QImage strip;
    };

    int indexOf(const QString &name) const;
    QRect rectAt(int index) const;
    int buttonAt(const QPoint &point) const;
    int stateOf(int index) const;
    void setHovered(int index);
    void reserveRoom();

    QVector<Button> m_buttons;
    QPixmap m_picture;
    int m_hovered = -1;
    int m_pressed = -1;
};
