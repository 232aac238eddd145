#pragma once
// A recent-project tile of the start page: the project's thumbnail with
// rounded corners, its name and the time it was last opened, and a button
// that shows the project file in the file manager. A left click released
// inside the tile asks to open the project; its context menu deletes the
// entry ("删除记录") or the project with it ("删除工程").
#include "shell/OvStartPageRecords.h"

#include <QWidget>
#include <functional>

class OvStartPageSource;
class QLabel;
class QMenu;
class QPushButton;

class OvFileThumbItemWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int pictureHeight = 124;

    OvFileThumbItemWidget(const ProjectRecord &record, int index, QWidget *parent = nullptr,
                          OvStartPageSource *source = nullptr);

    const ProjectRecord &record() const { return project; }
    int index() const { return position; }
    QPushButton *folderButton() const { return btnFolder; }
    // The time as the tile shows it: every blank widened to three.
    static QString timeText(const QString &time);

    // Shows the project file in the file manager; false when nothing could
    // be started. Replaceable so that tests start no file manager.
    // By default OvFileManagerReveal::reveal.
    std::function<bool(const QString &projectFile)> revealFile;
    // The part of a project name the tile shows: after its last slash or
    // backslash.
    static QString shownName(const QString &projectName);

Q_SIGNALS:
    void openProject(const ProjectRecord &record);
    void deleteWidget(int index, bool deleteProject);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void openFolder();
    void elideName();
    static QImage roundedPicture(const QImage &image, const QSize &size);
    // The tile's rounded picture of the project, made once per state of
    // its file.
    static QImage thumbnailOf(const OvStartPageSource *source, const ProjectRecord &record, const QSize &size);

    ProjectRecord project;
    int position = 0;
    QLabel *picture = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *timeLabel = nullptr;
    QPushButton *btnFolder = nullptr;
};
