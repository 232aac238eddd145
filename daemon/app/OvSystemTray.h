#pragma once
// The daemon's only visible element: its tray icon with the product name as
// tool tip and a menu of four entries, in this order: open the main window,
// open the NDI sender, open the transcoding assistant, and quit (bus
// message 1004, delivered at once). An entry whose program is not
// installed is disabled, its tool tip saying so. A click, a double click or
// a context request opens the menu at the cursor; a middle click nothing.
#include <QSystemTrayIcon>

#include <functional>

class QAction;
class QMenu;

class OvSystemTray : public QSystemTrayIcon
{
    Q_OBJECT
public:
    static constexpr int quitMessage = 1004;
    static constexpr const char *iconPath = ":/tray/Zazud.ico";

    // The programs the first three entries start, each by its path; an
    // entry starts its program through `start` (false when it could not).
    struct Programs
    {
        QString mainProgram;
        QString ndiSender;
        QString assistant;
        std::function<bool(const QString &path)> start;
    };

    explicit OvSystemTray(Programs programs);
    ~OvSystemTray() override;

    QMenu *menu() const { return m_menu; }
    QList<QAction *> entries() const;
    // Whether an activation of that reason opens the menu.
    static bool opensMenu(ActivationReason reason);

private:
    void buildMenu();
    QAction *programEntry(const QString &text, const QString &path);

    Programs m_programs;
    QMenu *m_menu;
};
