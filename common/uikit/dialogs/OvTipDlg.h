#pragma once
// The program's message box: a framed dialog whose body shows an icon and a
// wrapped text above the standard buttons. The statics run it modally and
// return the standard button that ended it; every button ends the run.
#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipBody.h"

#include <QPixmap>

class QLabel;

class OvTipDlg : public OvFrameDialog
{
    Q_OBJECT
public:
    enum Icon { NoIcon = 0, Question = 1, Information = 2, Warning = 3, Critical = 4 };

    explicit OvTipDlg(QWidget *parent = nullptr);
    OvTipDlg(Icon icon, const QString &title, const QString &text, StandardButtons buttons,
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

    // The resource path of an icon's picture (empty for NoIcon).
    static QString pixmap(Icon icon);

private:
    QLabel *iconLabel;
    QLabel *textLabel;
    OvTipBody body;
};
