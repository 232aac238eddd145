#pragma once
// The main window's tool bar. Its buttons belong to the window's widget set,
// which installs its builder when it is part of the process; until then the
// bar holds only its free text label. The bar keeps what every button needs:
// the handlers of the bus messages it follows, the main-menu command ids its
// actions answer, and the label the operator edits with Control+click.
#include <QMap>
#include <QPointer>
#include <QToolBar>
#include <functional>

class QAction;
class QLineEdit;
class QToolButton;

class OvToolBar : public QToolBar
{
    Q_OBJECT
public:
    using Builder = std::function<void(OvToolBar *toolBar)>;
    using Handler = std::function<void()>;
    enum class MenuRun { Trigger, Toggle };

    explicit OvToolBar(QWidget *parent = nullptr);
    ~OvToolBar() override;

    // Installs the builder that fills the bar (empty: none).
    static void installBuilder(const Builder &builder);
    // Fills the bar once, through the installed builder; then runs every
    // message handler once (the station buttons take the station's role).
    void initActions();

    // The handler of bus message `id` (subscribed here).
    void setMessageHandler(int id, const Handler &handler);
    // Main-menu command `id` runs `action` (trigger or toggle) of the newest
    // tool bar; the shell's menu reaches it through the command table.
    void setMenuAction(int id, QAction *action, MenuRun run);
    // Runs after each message handler's first run at the end of
    // initActions.
    void setAfterFirstRun(const Handler &handler) { afterFirstRun = handler; }

    QLineEdit *customLabel() const { return label; }
    // The newest tool bar alive, or null.
    static OvToolBar *current();

protected:
    void customEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commitCustomLabel();
    void editCustomLabel();
    void placeCustomLabel();
    void runMenuAction(int id);

    QLineEdit *label = nullptr;
    QMap<int, Handler> handlers;
    Handler afterFirstRun;
    QMap<int, std::pair<QPointer<QAction>, MenuRun>> menuActions;
};

// A push button for the actions (only the first is the button's own with a
// single action): each gets the strip's icon; a triggered action runs
// `handler` and becomes the button's default action.
QToolButton *addActionToolButton(QToolBar *toolBar, const QString &picture, const QList<QAction *> &actions,
                                 const std::function<void(QAction *)> &handler);
// A checkable button: toggled runs `handler` with the state, then shows the
// on or off picture.
QToolButton *addToggleToolButton(QToolBar *toolBar, const QString &offPicture, const QString &onPicture,
                                 QAction *action, const std::function<void(bool)> &handler);

// Shows or hides a button made by the two functions above, by its action.
void setToolButtonVisible(QAction *action, bool visible);

// Fills the main window's tool bar with its actions.
inline void buildMainToolBar(OvToolBar *toolBar)
{
    if (toolBar)
        toolBar->initActions();
}
