#pragma once
// The assistant's framed dialog: a frameless purple frame with a 28 px title
// bar (its top 38 px drag the dialog), a body placed with margins and a 55 px
// row of standard buttons (64 x 22, Yes and No 48 x 22, 10 px apart). Placed
// with fit, a body of w x h makes a frame of (w + l + r + 4) x
// (h + 28 + t + b + 2, + 55 with buttons); after setMargin (l + w + r + 4) x
// (t + h + b + 28 + 55 + 4). exec() runs it modal in a holding window 18 px
// wider on every side, which draws the translucent shadow where a
// compositor shows it. A run that ends without a button (the title bar's
// close mark, Escape) answers by the buttons it has: Cancel when there is
// one, the only button when there is one.
#include "window/OvFrameEvents.h"
#include "window/OvFrameMachine.h"

#include <QMap>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QDialog;
class QHBoxLayout;
class QLabel;
class OvDialogContentBase;
namespace OvUILIB {
class OvToolButton;
}

class OvFrameDialog : public QWidget, public OvFrameMachine<OvFrameSpace__::FrameEvents>
{
    Q_OBJECT
public:
    enum StandardButton {
        NoButton = 0,
        Ok = 0x400,
        Save = 0x800,
        SaveAll = 0x1000,
        Yes = 0x4000,
        YesToAll = 0x8000,
        No = 0x10000,
        NoToAll = 0x20000,
        Abort = 0x40000,
        Retry = 0x80000,
        Ignore = 0x100000,
        Close = 0x200000,
        Cancel = 0x400000,
        Discard = 0x800000,
        Help = 0x1000000,
        Apply = 0x2000000,
        Reset = 0x4000000,
    };
    Q_DECLARE_FLAGS(StandardButtons, StandardButton)
    enum ButtonRole {
        ApplyRole = 0,
        ResetRole = 1,
        YesRole = 2,
        AcceptRole = 3,
        DestructiveRole = 4,
        NoRole = 5,
        RejectRole = 6,
        HelpRole = 7,
    };
    enum ResizeFlag { ResizeLeft = 1, ResizeRight = 2, ResizeTop = 4, ResizeBottom = 8 };
    Q_DECLARE_FLAGS(ResizeFlags, ResizeFlag)

    static constexpr int kTitleHeight = 28;
    static constexpr int kButtonRowHeight = 55;
    static constexpr int kShadowWidth = 18;

    explicit OvFrameDialog(QWidget *parent = nullptr);
    // A dialog around a body: its buttons, Ok the major default, sized
    // around the body at once; the body hears Ok, Cancel, Apply and Close.
    OvFrameDialog(const QString &title, OvDialogContentBase *body, StandardButtons buttons, QWidget *parent,
                  bool resizable = false);
    ~OvFrameDialog() override;

    // The standard button's role and text; role 0 and no text outside the table.
    static ButtonRole buttonRole(StandardButton which);
    static QString buttonText(StandardButton which);
    static int buttonRole(const QAbstractButton *button);
    static StandardButton standardButton(const QAbstractButton *button);

    void setCentralWidget(QWidget *widget, bool fit);
    QWidget *centralWidget() const { return central; }
    void setMargin(int left, int top, int right, int bottom);
    // The button of a value, made on first request; null for NoButton.
    QAbstractButton *button(StandardButton which);
    QList<QAbstractButton *> buttons(StandardButtons which);
    QList<QAbstractButton *> addedButtons() const { return added; }
    void addButton(QAbstractButton *button, ButtonRole role);
    void addButton(StandardButton which);
    void addButtons(StandardButtons which);
    void setDefaultButton(QAbstractButton *button, bool major);
    void setDefaultButton(StandardButton which, bool major);
    QAbstractButton *defaultButton() const { return defaultOne; }
    // Shows the listed buttons whose value is in the mask, hides the others.
    void updateButtonMask(StandardButtons mask);
    // True from the guardian keeps the dialog open.
    void setGuardian(const std::function<bool(QAbstractButton *)> &guardian);
    void setStandardGuardian(const std::function<bool(StandardButton)> &guardian);
    void setResizeFlags(ResizeFlags flags) { resizeFlags = flags; }
    using ButtonPlacer = std::function<void(QWidget *row, const QList<QAbstractButton *> &buttons)>;
    void setButtonPlacer(const ButtonPlacer &placer) { buttonPlacer = placer; }
    void setTitleStyle(const QString &styleSheet);
    // The "do not remind again" row: shown on request; its button is plain,
    // so the answer is always false.
    void setNeverNotifyVisible();
    bool getNeverNotifyResult() const;
    void setMaxEnable();
    bool isMaximized() const;
    void getResult(void *result);
    void initDialog(void *param);

    // A small input box: the label and the editor in a 260 x 40 row with Ok
    // and Cancel; `check`, when given, is asked on Ok and true keeps the box
    // open. The editor stays the caller's.
    static int getInputValue(QWidget *parent, const QString &title, const QString &label, QWidget *editor,
                             const std::function<bool(QWidget *)> &check = {});
    // The text typed when the box ended with Ok, else an empty text.
    static QString getText(QWidget *parent, const QString &title, const QString &label, const QString &text,
                           const std::function<bool(const QString &)> &check = {}, class QValidator *validator = nullptr);

    // What a run that ended with `value` answers (see the header comment).
    int resultOf(int value) const;
    // Runs the dialog modal in its holding window.
    int exec(QWidget *parent = nullptr, bool noShadow = false);
    // Whether modal runs draw the shadow: where a compositor shows
    // translucent windows (offscreen counts, for the tests' geometry).
    static bool shadowShown(const QWidget *owner);
    // The window the frame runs in; null outside exec().
    QDialog *holdingWindow() const;

public slots:
    void accept();
    void reject();
    void done(int result);
    void slot_button_clicked();
    void on_max_toggled(bool checked);
    void on_windowTitleChanged(const QString &title);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(class QMouseEvent *event) override;
    void mouseReleaseEvent(class QMouseEvent *event) override;
    void mouseDoubleClickEvent(class QMouseEvent *event) override;
    void mouseMoveEvent(class QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(class QPaintEvent *event) override;

    void frameHitTest(const QPoint &point) override;
    void frameCursor(Qt::CursorShape shape) override;
    void frameResize(int flags, const QPoint &global) override;
    void frameMove(QPoint &pressAt, const QPoint &global) override;

private:
    void buildForm();
    void placeButtons();
    void fitToCentral();
    int buttonRowHeight() const;
    QWidget *movingWindow();
    // Where a holding window of `size` wanted at `wanted` goes so that the
    // frame stays on the owner's screen.
    QPoint placeOnScreen(const QPoint &wanted, const QSize &size, const QWidget *owner) const;
    void paintShadow(QWidget *holder);
    OvUILIB::OvToolButton *makeStandardButton(StandardButton which);

    QWidget *header = nullptr;
    QLabel *titleLabel = nullptr;
    OvUILIB::OvToolButton *maxButton = nullptr;
    OvUILIB::OvToolButton *closeButton = nullptr;
    QWidget *centralFrame = nullptr;
    QHBoxLayout *centralLayout = nullptr;
    QWidget *buttonGroup = nullptr;
    QWidget *notifyFrame = nullptr;
    OvUILIB::OvToolButton *neverNotify = nullptr;
    QWidget *central = nullptr;
    bool centralFit = false;
    QList<QAbstractButton *> added;
    QMap<int, QAbstractButton *> standardButtons;
    QPointer<QAbstractButton> defaultOne;
    std::function<bool(QAbstractButton *)> guardian;
    std::function<void(QWidget *, const QList<QAbstractButton *> &)> buttonPlacer;
    ResizeFlags resizeFlags = ResizeFlags(ResizeRight | ResizeBottom);
    int shadowWidth = kShadowWidth;
    QRect normalRect;
    QDialog *holder = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(OvFrameDialog::StandardButtons)
Q_DECLARE_OPERATORS_FOR_FLAGS(OvFrameDialog::ResizeFlags)
