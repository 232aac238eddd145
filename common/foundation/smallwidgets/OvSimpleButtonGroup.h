#pragma once
// A bar of buttons laid over its parent widget that fades in while the mouse
// is over the parent and fades out when it leaves (and 5 s after showing).
// The owner can switch fading off (a fixed bar) or hide the bar for good.
#include <QList>
#include <QWidget>
#include <functional>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

class OvSimpleButtonGroup : public QWidget
{
    Q_OBJECT
public:
    using RectAdjust = std::function<void(QRect &)>;
    using LayoutBuilder = std::function<void(OvSimpleButtonGroup *, const QList<QWidget *> &)>;

    explicit OvSimpleButtonGroup(QWidget *parent);

    void addButton(QWidget *button, const QSize &size);
    void setAutoFade(bool on) { autoFade = on; }
    void setForcedHidden(bool hidden);
    void setLayoutBuilder(const LayoutBuilder &builder) { layoutBuilder = builder; }
    void setHoverRectAdjust(const RectAdjust &adjust) { hoverRectAdjust = adjust; }
    void setGeometryAdjust(const RectAdjust &adjust) { geometryAdjust = adjust; }
    void setPaintBackground(bool on) { paintBackground = on; }

    // Ready-made builders: buttons in a row (the default) or in a column.
    static LayoutBuilder horizontalBuilder();
    static LayoutBuilder verticalBuilder();

    bool isHeadingShown() const { return shown; }
    bool isHovered() const { return hovered; }
    const QList<QWidget *> &groupButtons() const { return buttons; }
    QPropertyAnimation *fadeAnimation() const { return animation; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void fadeOut();
    void slot_animation_finished();

private:
    void headFor(bool show);
    void applyGeometryAdjust();

    RectAdjust hoverRectAdjust;
    RectAdjust geometryAdjust;
    LayoutBuilder layoutBuilder;
    QPropertyAnimation *animation = nullptr;
    QGraphicsOpacityEffect *opacity = nullptr;
    QList<QWidget *> buttons;
    bool shown = true;
    bool layoutPending = true;
    bool hovered = false;
    bool forcedHidden = false;
    bool autoFade = true;
    bool paintBackground = true;
};
