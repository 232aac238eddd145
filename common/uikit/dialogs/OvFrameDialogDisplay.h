#pragma once
// The display-station look of the framed dialog: white title bar, a grey
// frame that does not follow activation, plain push buttons styled by the
// display style sheet, and the display set of shadow pictures.
#include "dialogs/OvFrameDialog.h"

class QPushButton;

class OvFrameDialogDisplay : public OvFrameDialog
{
    Q_OBJECT
public:
    explicit OvFrameDialogDisplay(QWidget *parent = nullptr);
    OvFrameDialogDisplay(const QString &title, OvDialogContentBase *content, StandardButtons buttons,
                         QWidget *parent = nullptr, bool resizable = false);
    OvFrameDialogDisplay(const QString &title, QWidget *central, QWidget *parent, StandardButtons buttons,
                         StandardButton defaultButton, ResizeFlags resizeFlags, bool maxEnable,
                         const RECT &margins);

    // Standard buttons here are plain push buttons in the button row.
    QAbstractButton *button(StandardButton which) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    QColor frameColour(bool active) const override;
    QString shadowFolder() const override;

    // The white title bar and the touch close picture shared by both looks.
    void useWhiteHeader();
    void setTouchClose(int side);
    // Body constructor steps shared with the touch-screen look.
    void takeBody(OvDialogContentBase *content, bool resizable);
    void addRowButtons(StandardButtons which);
};
