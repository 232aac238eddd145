#pragma once
// The start page, shown while no project is open: the template strip under
// "新建工程" (a click asks for a new project from the template), the recent
// projects under "最近工程" as tiles (a click opens, the context menu deletes
// the entry or the project) and the "打开工程" button, which fires the
// window's Ctrl+O shortcut. The page owns no data; it shows what its source
// hands out, and opens and deletes through the user-operation facade.
#include "shell/OvStartPageRecords.h"

#include <QMap>
#include <QWidget>
#include <functional>

class OvStartPageSource;
class QGridLayout;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class OvFileThumbItemWidget;
class OvTemplateItemWidget;

class ProjectPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int tileWidth = 220;
    static constexpr int templateTileHeight = 168;
    static constexpr int projectTileHeight = 180;

    explicit ProjectPage(QWidget *parent = nullptr, OvStartPageSource *source = nullptr);

    void refreshTemplates();
    void refreshRecentProjects();
    // A change of the recent list rebuilds the tiles at once while the page
    // shows, or when it is shown next: a project opened, saved or deleted
    // while it is hidden behind the work page costs no tiles.
    void recentProjectsChanged();
    bool recentProjectsStale() const { return recentStale; }
    int columnCount() const;
    int templateColumnCount() const;
    static int columnsFor(int areaWidth, int leftMargin, int rightMargin, int spacing);

    // Asks before a project is deleted from disk; the framed question box by
    // default.
    std::function<bool(QWidget *parent, const QString &title, const QString &text)> askDelete;
    static QString deleteTitle();
    // The question names the exact file that goes to the trash.
    static QString deleteQuestion(const QString &projectFile = QString());

    QStackedWidget *recentStack() const { return stackedWidget; }
    QGridLayout *recentGrid() const { return gridLayout_3; }
    QGridLayout *templateGrid() const { return gridLayout_4; }
    QPushButton *openButton() const { return btnOpen; }
    OvTemplateItemWidget *templateTile(const QString &name) const { return templateTiles.value(name); }
    QList<OvFileThumbItemWidget *> projectTileList() const { return allProjectTiles; }
    int rebuildCount() const { return rebuilds; }

public Q_SLOTS:
    void onLoadProject(const ProjectRecord &record);
    void onDeleteProject(int position, bool deleteProject);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    // Rebuilds both grids when the width now holds another number of tiles
    // a row than they were laid out for.
    void followColumnCount();

    OvStartPageSource *source = nullptr;
    // The columns the template strip was last laid out in.
    int templateColumns = 0;
    QScrollArea *scrollArea_template = nullptr;
    QScrollArea *scrollArea_projectitem = nullptr;
    QGridLayout *gridLayout_4 = nullptr;
    QGridLayout *gridLayout_3 = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QPushButton *btnOpen = nullptr;
    QMap<QString, OvTemplateItemWidget *> templateTiles;
    QMap<QString, OvFileThumbItemWidget *> projectTiles;
    // Every recent tile in the grid; two entries of one path share a map key.
    QList<OvFileThumbItemWidget *> allProjectTiles;
    int rebuilds = 0;
    bool recentStale = false;
};
