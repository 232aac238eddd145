#pragma once
// The header over one of the output and screen editor's lists: a picture at
// its left, its title (a label, stretched) and a row of picture buttons at
// its right ("btnAddMonitor"; "btnMoveDown", "btnMoveUp", "btnAddScreen"),
// placed as the row of widgets it once held was. The picture and the
// buttons are painted by the bar itself.
#include "widgets/OvPictureButtonFrame.h"

#include <QPixmap>

class QHBoxLayout;
class QLabel;
class QSpacerItem;

class OvListHeaderBar : public OvUILIB::OvPictureButtonFrame
{
    Q_OBJECT
public:
    static constexpr int barHeight = 32;

    OvListHeaderBar(QWidget *parent, const QString &name, const QStringList &buttons);

    // The title, a label of this bar, between the picture and the buttons.
    void setTitle(QLabel *title);

    // Shown at the icon size of a flat push button, as the header always had.
    void setPicture(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSpacerItem *m_pictureCell = nullptr;
    QPixmap m_picture;
};
