#pragma once
// The frameless dialog frame in which nearly every dialog of the program is
// shown: a title bar (title, maximise, close), a central area holding one body
// widget, an optional "不再提醒" strip and a row of standard buttons whose
// texts, roles and order the frame supplies.
//
// exec() runs the frame modally inside a frameless QDialog made for the run
// (the wrapper), which draws a drop shadow around it, and returns the standard
// button that ended the run. show() runs it modeless. The frame moves,
// resizes and maximises itself: its mouse handlers post events to its state
// machine, whose states decide.
#include "dialogs/OvWinRect.h"
#include "statemachine/StateMachine.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <map>

class QAbstractButton;
class QPushButton;
class QValidator;
class OvDialogContentBase;
class OvFrameDialogUi;

class OvFrameDialog : public QWidget, public StateMachine, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // The values of QDialogButtonBox's standard buttons.
    enum StandardButton {
        NoButton = 0x0,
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
    Q_FLAG(StandardButtons)

    // Also the left-to-right order of the button row.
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

    // The edges that can be dragged to resize the frame.
    enum ResizeFlag { ResizeLeft = 1, ResizeRight = 2, ResizeTop = 4, ResizeBottom = 8 };
    Q_DECLARE_FLAGS(ResizeFlags, ResizeFlag)

    struct StandardButtonProperty
    {
        ButtonRole role = ApplyRole;
        QString text;
    };

    using Guardian = std::function<bool(QAbstractButton *)>;
    using StandardGuardian = std::function<bool(StandardButton)>;
    using ButtonPlacer = std::function<void(QWidget *row, const QList<QAbstractButton *> &buttons)>;
    using InputCheck = std::function<bool(QWidget *editor)>;
    using TextCheck = std::function<bool(const QString &text)>;

    explicit OvFrameDialog(QWidget *parent = nullptr);
    OvFrameDialog(const QString &title, OvDialogContentBase *content, StandardButtons buttons,
                  QWidget *parent = nullptr, bool resizable = false);
    OvFrameDialog(const QString &title, QWidget *central, QWidget *parent, StandardButtons buttons,
                  StandardButton defaultButton, ResizeFlags resizeFlags, bool maxEnable,
                  const RECT &margins);
    ~OvFrameDialog() override;

    // Buttons.
    // The standard button `which`, made on first use; the looks that build
    // their buttons differently override it.
    virtual QAbstractButton *button(StandardButton which);
    // The buttons of all set flags, in ascending order of value.
    QList<QAbstractButton *> buttons(StandardButtons which);
    QAbstractButton *addButton(StandardButton which);
    QList<QAbstractButton *> addButtons(StandardButtons which);
    void addButton(QAbstractButton *button, ButtonRole role);
    static ButtonRole buttonRole(QAbstractButton *button);
    static StandardButton standardButton(QAbstractButton *button);
    void setDefaultButton(QAbstractButton *button);
    void setDefaultButton(StandardButton which);
    void setButtonPlacer(const ButtonPlacer &placer) { buttonPlacer = placer; }
    void updateButtonMask(StandardButtons mask);
    // The row's buttons in the order they were added (sorted once a run starts).
    const QList<QAbstractButton *> &rowButtons() const { return buttonList; }
    QAbstractButton *highlightedButton() const;

    // Guards and results.
    void setGuardian(const Guardian &g) { guardian = g; }
    void setStandardGuardian(const StandardGuardian &g);

    // Whether modal runs draw the drop shadow: only where a compositor shows
    // the wrapper's translucent margin (elsewhere it would be a black band),
    // or always or never. Process-wide; FollowCompositor by default.
    enum class ShadowPolicy { FollowCompositor, Always, Never };
    static void setShadowPolicy(ShadowPolicy policy);
    static ShadowPolicy shadowPolicy();

    // Runs.
    int exec(QWidget *parent = nullptr, bool noShadow = false);
    void show();
    void showFullScreen() { fullScreenWrapper = true; }

    // Appearance and body.
    void setCentralWidget(QWidget *widget, bool isContent);
    QWidget *centralContent() const { return centralWidget; }
    void setMargin(int left, int top, int right, int bottom);
    void setFrameMargin(int left, int top, int right, int bottom);
    void setShadowWidth(int width) { shadowWidth = width; }
    int shadowSize() const { return shadowWidth; }
    // The shadow margin of the current (or last) modal run: the shadow width,
    // or 0 when that run draws no shadow.
    int wrapperMargin() const { return runShadow ? shadowWidth : 0; }
    void setResizeFlags(ResizeFlags flags) { resizeFlags = flags; }
    ResizeFlags resizeEdges() const { return resizeFlags; }
    QRect normalGeometry() const { return normalRect; }
    void setNormalGeomerty(const QRect &rect) { normalRect = rect; }
    void setHeaderVisible(bool visible);
    void setTitleStyle(const QString &styleSheet);
    void setMaxEnable();
    bool isMaximized() const;
    void setNeverNotifyVisible();
    bool getNeverNotifyResult() const;
    void initDialog(void *param);
    void getResult(void *result);

    // Input boxes: a small frame with OK and Cancel around one editor. The
    // check answers true to refuse the input (the box stays open).
    static int getInputValue(QWidget *parent, const QString &title, const QString &label,
                             QWidget *editor, const InputCheck &check = InputCheck());
    static QString getText(QWidget *parent, const QString &title, const QString &label,
                           const QString &text = QString(), const TextCheck &check = TextCheck(),
                           QValidator *validator = nullptr);

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

public slots:
    void accept();
    void reject();
    void done(int result);
    void slot_button_clicked();
    void on_max_toggled(bool checked);
    void on_windowTitleChanged(const QString &title);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    virtual void resizeFrame();
    void initStateMachine();

    // The role and the translated text of a standard button.
    static StandardButtonProperty buttonProperty(StandardButton which);
    // Every standard button with its text in the source language.
    static const std::map<StandardButton, StandardButtonProperty> &buttonPropertyMap();

    // For the variants: the default placer, with the row's margins.
    static void placeButtonsCentred(QWidget *row, const QList<QAbstractButton *> &buttons,
                                    const QMargins &margins);
    // Puts a made button into buttonMap and wires it as a standard button.
    void registerStandardButton(QAbstractButton *button, StandardButton which);
    // Frame colour while active and inactive; the display looks use one colour.
    virtual QColor frameColour(bool active) const;
    // Shadow pictures: corner, after-corner, edge tile, before-corner.
    virtual QString shadowFolder() const;
    void installBodyGuardian(OvDialogContentBase *content);
    bool isActiveDialog() const;

    OvFrameDialogUi *ui;
    QPointer<QAbstractButton> currentButton;
    // The push-button default, announced again to the wrapper of each run.
    QPointer<QPushButton> defaultPush;
    QList<QAbstractButton *> buttonList;
    Guardian guardian;
    ButtonPlacer buttonPlacer;
    std::map<StandardButton, QAbstractButton *> buttonMap;
    ResizeFlags resizeFlags = ResizeFlags(ResizeRight | ResizeBottom);
    bool frameActive = true;
    QWidget *centralWidget = nullptr;
    bool centralIsContent = false;
    int shadowWidth = 18;
    bool runShadow = true;
    QRect normalRect;
    bool fullScreenWrapper = false;
    TransitionTarget trackingBuilder, normalBuilder, edgeBuilder, titleBuilder;
    bool pressed = false;

private:
    int resultOf(int code) const;
    int dismissalResult(int code) const;
    void placeButtons();
    // The body's first input field in tab order (no button); null when the
    // body has none.
    QWidget *firstField() const;
    void focusFirstField();
    void paintStandardButton(QPainter &painter, int state, QAbstractButton *button);
    void paintShadow(QWidget *wrapper);
    void classify(const QPoint &p);
    void resizeByEdges(int edges, const QPoint &global);
    void moveByTitle(const StatePtr &state, const QPoint &global);
    QWidget *movingWindow();
    StatePtr makeTrackingState();
    StatePtr makeNormalState();
    StatePtr makeEdgeState(int edges);
    StatePtr makeTitleState();
    void setEdgeCursor(int edges);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(OvFrameDialog::StandardButtons)
Q_DECLARE_OPERATORS_FOR_FLAGS(OvFrameDialog::ResizeFlags)
