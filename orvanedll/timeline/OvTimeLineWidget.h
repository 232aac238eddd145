#pragma once
// The time-line panel the host places on its work page: one list of program
// rows per stage, of which only the current stage's shows. It owns the
// time-line model, registers the time line's key names, makes a press into
// a program row bring that program's canvas forward, and answers the Time
// line menu's entries of the work page from its own actions.
#include "singleton/CreateInstance.h"

#include <QStringList>
#include <QWidget>

class OvTimeLineCanvas;
class OvTimeLineManager;
class OvTimeProgramWidget;
class QAction;
class QKeySequence;
class QVBoxLayout;

class OvTimeLineWidget : public QWidget, public CreateInstance<OvTimeLineWidget>
{
    Q_OBJECT
public:
    // The work page's Time line menu entries the panel answers.
    enum MenuEntry {
        MenuRoot = 1536,
        MenuZoomIn = 1559,
        MenuZoomOut = 1560,
        MenuPlay = 1561,
        MenuStop = 1562,
        MenuCollapse = 1563,
        MenuPopOut = 1564,
    };

    explicit OvTimeLineWidget(QWidget *parent = nullptr);
    ~OvTimeLineWidget() override;

    OvTimeLineManager *manager() const { return m_manager; }
    void addCanvas(OvTimeLineCanvas *canvas);
    void removeCanvas(OvTimeLineCanvas *canvas);

    void registerShortcut(const QString &name);
    void registerShortcut(const QString &name, const QKeySequence &keys);
    void executeShortcut(const QString &name);
    QStringList shortcutNames() const { return m_shortcutNames; }
    static QStringList timeLineKeyNames();

    // The row the menu entries act on: the current stage's highlighted
    // program, else the top row of its list.
    OvTimeProgramWidget *currentRow() const;
    QAction *menuAction(int id) const;
    Q_INVOKABLE bool isMenuEnabled(int id) const;
    Q_INVOKABLE bool isMenuVisible(int id) const;
    Q_INVOKABLE bool isMenuChecked(int id) const;
    Q_INVOKABLE bool runMenu(int id);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenuActions();
    void refreshMenuActions() const;

    QVBoxLayout *m_canvasLayout = nullptr;
    OvTimeLineManager *m_manager = nullptr;
    QStringList m_shortcutNames;
    QList<QAction *> m_menuActions;
};
