#pragma once
// The main program's work page, found by the library as the main window's
// descendant named "PlayPageWidget". It places the panels the program has in
// the library's free layout (moved, resized, pinned and closed by the user;
// media library above the pre-plan groups on the left, stage in the middle,
// the output's echo above the properties on the right, the program library
// and the time line below by default), or in fixed areas when the library offers no free layout;
// each area shows its panel once that panel is built.
//
// The Window and Time line menus ask it about their entries through these
// invokable operations (enabled, visible, check mark, run), each taking the
// menu entry id.
#include <QHash>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLibrary;

class PlayPageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlayPageWidget(QWidget *parent = nullptr);

    Q_INVOKABLE virtual bool isWindowMenuEnabled(int id);     // 45
    Q_INVOKABLE virtual bool isWindowMenuVisible(int id);     // 46
    Q_INVOKABLE virtual bool isWindowMenuChecked(int id);     // 47
    Q_INVOKABLE virtual bool runWindowMenu(int id);           // 48
    Q_INVOKABLE virtual bool isTimeLineMenuEnabled(int id);   // 49
    Q_INVOKABLE virtual bool isTimeLineMenuVisible(int id);   // 50
    Q_INVOKABLE virtual bool isTimeLineMenuChecked(int id);   // 51
    Q_INVOKABLE virtual bool runTimeLineMenu(int id);         // 52

private:
    QWidget *makeFreeLayout();
    QWidget *makeFixedAreas();
    int screenWidth() const;
    QWidget *makeArea(const QString &objectName, const QString &title, const QString &note, bool withHeading = true);
    QWidget *panelOfEntry(int id) const;
    QWidget *showExported(QWidget *area, QLibrary &library, const char *factory);
    void showPrePlanGroups(QWidget *area, QLibrary &library);
    bool askTimeLine(const char *operation, int id);
    static void replaceContent(QWidget *area, QWidget *content);

    // Window menu entry id -> the free layout's item of that panel; empty
    // without a free layout.
    QHash<int, QWidget *> panelItems;
    QPointer<QWidget> timeLinePanel;
    // The free layout's item of the background-audio panel.
};
