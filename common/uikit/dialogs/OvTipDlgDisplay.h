#pragma once
// The display-station message box: the display look around a centred icon
// and text. Same operations and statics as OvTipDlg.
#include "dialogs/OvFrameDialogDisplay.h"
#include "dialogs/OvTipBody.h"

class QLabel;

class OvTipDlgDisplay : public OvFrameDialogDisplay
{
    Q_OBJECT
public:
    enum Icon { NoIcon = 0, Question = 1, Information = 2, Warning = 3, Critical = 4 };

    explicit OvTipDlgDisplay(QWidget *parent = nullptr);
    OvTipDlgDisplay(Icon icon, const QString &title, const QString &text, StandardButtons buttons,
                    QWidget *parent = nullptr);

    static StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                   StandardButtons buttons = StandardButtons(Yes | No),
                                   StandardButton defaultButton = NoButton);
    static StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                      StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);
    static StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                  StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);
    static StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                   StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);

    void setIcon(Icon icon);
    Icon icon() const;
    void setIconPixmap(const QPixmap &pixmap);
    QPixmap iconPixmap() const;
    void setText(const QString &text);
    QString text() const;
    void setTextFormat(Qt::TextFormat format);
    Qt::TextFormat textFormat() const;

private:
    static QString pixmap(Icon icon);
    QWidget *createCenterWidget();

    QLabel *iconLabel = nullptr;
    QLabel *textLabel = nullptr;
    OvTipBody body;
};
