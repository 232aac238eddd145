#pragma once
// Pictures of complex controls kept per look, for the controls of forms
// that show the same few boxes and bars on every open and every repaint.
// Under a style sheet each control has a palette of its own, so the style's
// own cache never serves a second control, and each form gets a style
// object of its own. Main thread only, as painting is; the store keeps at
// most a few hundred looks and drops all at once beyond.
#include <QByteArray>
#include <QStyle>

class QPainter;
class QPalette;
class QPoint;
class QStyleOptionComplex;
class QWidget;

namespace OvUILIB {

class OvKeptLook
{
public:
    // Paints `control` on `widget` as the style draws it with `option`, from
    // the picture kept for that look, drawn first when there is none.
    // `details` holds what else of the option the control's look depends on.
    // A look the style draws with pattern or texture brushes, which line up
    // with the window rather than the control, is drawn in place each time.
    static void paint(QWidget *widget, QStyle::ComplexControl control, const QStyleOptionComplex &option,
                      const QByteArray &details);
    // The same on `painter`, with the look `widget` has: for a widget that
    // paints a control in place of holding one, `widget` a hidden control of
    // that kind where the held one would stand.
    static void paint(QPainter &painter, QWidget *widget, QStyle::ComplexControl control,
                      const QStyleOptionComplex &option, const QByteArray &details);
    // How many looks are known, drawn in place or kept.
    static int size();

    // What any look of `widget` depends on besides its option: the styles
    // told apart by their kinds, the application's style beneath and the
    // sheets on the way up, which with the widget's name and class say the
    // rules that reach it, and its palette and font.
    static QByteArray widgetKey(const QWidget *widget, const QPalette &palette);
    // Starts `painter` as a painter begun on `widget` starts, with `origin`
    // of the widget at its top-left corner.
    static void beginLikeWidget(QPainter &painter, const QWidget *widget, const QPoint &origin);
};

} // namespace OvUILIB
