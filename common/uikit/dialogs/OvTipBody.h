#pragma once
// The icon and text labels of the message boxes (plain, display-station and
// touch-screen), with the operations they share.
#include "dialogs/OvFrameDialog.h"

#include <QPixmap>
#include <QSize>

class QFont;
class QLabel;
class QWidget;

class OvTipBody
{
public:
    enum Icon { NoIcon = 0, Question = 1, Information = 2, Warning = 3, Critical = 4 };

    OvTipBody() = default;

    // Builds the body: an icon of `iconSide` pixels square beside the
    // wrapped white text, in a new widget under `parent`; `centred` keeps
    // the pair in the middle of a wider box.
    QWidget *makeContent(QWidget *parent, int iconSide, bool centred);

    // Shows `path`'s picture and stores the icon value in "__icon__".
    void setIcon(int icon, const QString &path);
    int icon() const;
    void setIconPixmap(const QPixmap &pixmap);
    QPixmap iconPixmap() const;
    void setText(const QString &text);
    QString text() const;
    void setTextFormat(Qt::TextFormat format);
    Qt::TextFormat textFormat() const;

    // Width of the widest line (at least `minWidth`) and the lines' total
    // height, each line counted as the font's height plus 8.
    static QSize measure(const QString &text, const QFont &font, int minWidth);
    // The message-box picture of an icon; unknown values get (and keep) an empty path.
    static QString iconPath(int icon);

    // The statics of the message boxes: a local box, the default button,
    // one modal run with a shadow.
    template <class Box>
    static OvFrameDialog::StandardButton run(int icon, QWidget *parent, const QString &title,
                                             const QString &text, OvFrameDialog::StandardButtons buttons,
                                             OvFrameDialog::StandardButton defaultButton)
    {
        Box box(typename Box::Icon(icon), title, text, buttons, parent);
        box.setDefaultButton(defaultButton);
        return OvFrameDialog::StandardButton(box.exec(nullptr, false));
    }

private:
    QLabel *iconLabel = nullptr;
    QLabel *textLabel = nullptr;
};
