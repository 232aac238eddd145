#pragma once
// A transparent child laid over its parent on which a closure paints marks
// (lines, highlights) above the parent's content. It ignores the mouse and
// follows the parent's size, adjusted by its margins.
#include <QMargins>
#include <QWidget>
#include <functional>

class OvMaskWidget : public QWidget
{
    Q_OBJECT
public:
    OvMaskWidget(const QMargins &margins, QWidget *parent);

    QMargins margins() const { return edgeMargins; }
    void setMargins(const QMargins &margins);

    // The mask named `name` among the widget's descendants, made when there
    // is none; raised and hidden, for the caller to show.
    static OvMaskWidget *maskOn(QWidget *widget, const QString &name);

    std::function<void(QPainter &)> maskPainter;
    // Paints with the closure from now on, raised over its siblings, or with
    // none hides the mask: an idle mask then costs its parent's repaints
    // nothing.
    void paintWith(const std::function<void(QPainter &)> &painter);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitToParent();

    QMargins edgeMargins;
};
