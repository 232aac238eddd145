#include "shell/window/ProjectPage.h"

#include "shell/window/OvShellPictures.h"
#include "shell/OvShortCutManager.h"
#include "shell/window/OvFileThumbItemWidget.h"
#include "shell/OvStartPageSource.h"
#include "shell/window/OvTemplateItemWidget.h"
#include "shell/OvUserOperations.h"

#include "dialogs/OvTipDlg.h"

#include <QFrame>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
int lastColumnCount = 0;

const char *const openButtonStyle =
    "QPushButton#btnOpen{background:transparent;color:white;border:2px solid #abafb2;border-radius:15px;}"
    "QPushButton#btnOpen:hover,QPushButton#btnOpen:pressed{background:white;color:#333333;}"
    "QPushButton#btnOpen:disabled{color:#666666;}";

QLabel *pageLabel(const QString &text, const char *style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QString::fromLatin1(style));
    return label;
}

QScrollArea *tileArea(const char *name, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(QString::fromLatin1(name));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidgetResizable(true);
    // No minimum width beyond one tile: the page follows the window down to
    // small screens and shows fewer tiles a row.
    area->setMinimumWidth(ProjectPage::tileWidth);
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;} QWidget#scrollAreaWidgetContents,"
                                       "QWidget#scrollAreaWidgetContents_2{background:transparent;}"));
    return area;
}

template <class Tile>
void clearTiles(QGridLayout *grid, const QList<Tile *> &tiles)
{
    for (Tile *tile : tiles) {
        grid->removeWidget(tile);
        delete tile;
    }
}
}

ProjectPage::ProjectPage(QWidget *parent, OvStartPageSource *src)
    : QWidget(parent), source(src ? src : OvStartPageSource::shared())
{
    OvShellPictures::ensureLoaded();
    askDelete = [](QWidget *owner, const QString &title, const QString &text) {
        return OvTipDlg::question(owner, title, text, OvTipDlg::StandardButtons(OvTipDlg::Yes | OvTipDlg::No))
               == OvTipDlg::Yes;
    };
    buildForm();
    connect(btnOpen, &QPushButton::clicked, this,
            [] { OvShortCutManager::instance()->activate(QStringLiteral("Ctrl+O")); });
    connect(source, &OvStartPageSource::templateDeleted, this, &ProjectPage::refreshTemplates, Qt::QueuedConnection);
    connect(source, &OvStartPageSource::recentProjectsChanged, this, &ProjectPage::recentProjectsChanged);
}

QString ProjectPage::deleteTitle() { return tr("删除工程"); }
QString ProjectPage::deleteQuestion(const QString &projectFile)
{
    const QString question = tr("此操作会删除本地工程文件，是否确定删除?");
    return projectFile.isEmpty() ? question
                                 : question + QLatin1Char('\n') + QDir::toNativeSeparators(QFileInfo(projectFile).absoluteFilePath());
}

void ProjectPage::buildForm()
{
    setObjectName(QStringLiteral("ProjectPage"));
    resize(1234, 742);
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("QWidget#ProjectPage{background:transparent; border:0px solid #FFFFFF;}"));
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto *frame_2 = new QFrame(this);
    frame_2->setObjectName(QStringLiteral("frame_2"));
    frame_2->setStyleSheet(QStringLiteral("QFrame#frame_2{background:#1d1d1d;}"));
    pageLayout->addWidget(frame_2);
    auto *grid = new QGridLayout(frame_2);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    auto *verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    grid->addLayout(verticalLayout, 1, 1);
    // The column takes the extra width, so a wider window fits more tiles a
    // row; the spacers keep it off the edges.
    grid->setColumnStretch(1, 1);

    auto *frame = new QFrame(frame_2);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedHeight(50);
    auto *frameRow = new QHBoxLayout(frame);
    frameRow->setContentsMargins(0, 0, 0, 0);
    QLabel *label = pageLabel(tr("新建工程"), "font-size:14px;color:white;font-family:MicrosoftYaHei;", frame);
    label->setObjectName(QStringLiteral("label"));
    frameRow->addWidget(label);
    frameRow->addStretch(1);
    verticalLayout->addWidget(frame);

    scrollArea_template = tileArea("scrollArea_template", frame_2);
    scrollArea_template->setMinimumHeight(168);
    scrollArea_template->setFixedHeight(168);
    auto *templateContents = new QWidget();
    templateContents->setObjectName(QStringLiteral("scrollAreaWidgetContents_2"));
    auto *templateRow = new QHBoxLayout(templateContents);
    templateRow->setSpacing(16);
    templateRow->setContentsMargins(0, 0, 0, 0);
    gridLayout_4 = new QGridLayout();
    gridLayout_4->setSpacing(16);
    gridLayout_4->setContentsMargins(0, 0, 0, 0);
    templateRow->addLayout(gridLayout_4);
    templateRow->addStretch(1);
    scrollArea_template->setWidget(templateContents);
    verticalLayout->addWidget(scrollArea_template);

    auto *line = new QFrame(frame_2);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("border:1px solid #8f9294;"));
    verticalLayout->addWidget(line);

    auto *frame_3 = new QFrame(frame_2);
    frame_3->setObjectName(QStringLiteral("frame_3"));
    frame_3->setFixedHeight(50);
    auto *frame3Row = new QHBoxLayout(frame_3);
    frame3Row->setContentsMargins(0, 0, 0, 0);
    QLabel *label_3 = pageLabel(tr("最近工程"), "font-size:14px;color:white;font-family:MicrosoftYaHei;", frame_3);
    label_3->setObjectName(QStringLiteral("label_3"));
    frame3Row->addWidget(label_3);
    frame3Row->addStretch(1);
    btnOpen = new QPushButton(tr("打开工程"), frame_3);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnOpen->setFixedSize(96, 30);
    btnOpen->setStyleSheet(QString::fromLatin1(openButtonStyle));
    frame3Row->addWidget(btnOpen);
    verticalLayout->addWidget(frame_3);

    stackedWidget = new QStackedWidget(frame_2);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setMaximumHeight(380);
    // The main window's page stack bears the same name; its dark background
    // is not this one's.
    stackedWidget->setStyleSheet(QStringLiteral("QStackedWidget#stackedWidget{background:transparent;}"));
    auto *page_project = new QWidget();
    page_project->setObjectName(QStringLiteral("page_project"));
    auto *projectColumn = new QVBoxLayout(page_project);
    projectColumn->setContentsMargins(0, 0, 0, 0);
    scrollArea_projectitem = tileArea("scrollArea_projectitem", page_project);
    scrollArea_projectitem->setMaximumHeight(380);
    scrollArea_projectitem->setMinimumHeight(projectTileHeight + 16);
    auto *projectContents = new QWidget();
    projectContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    projectContents->setAutoFillBackground(false);
    auto *contentsGrid = new QGridLayout(projectContents);
    contentsGrid->setContentsMargins(0, 0, 0, 0);
    gridLayout_3 = new QGridLayout();
    gridLayout_3->setSpacing(16);
    gridLayout_3->setContentsMargins(0, 0, 0, 0);
    contentsGrid->addLayout(gridLayout_3, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    contentsGrid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    contentsGrid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    scrollArea_projectitem->setWidget(projectContents);
    projectColumn->addWidget(scrollArea_projectitem);

    auto *page_noproject = new QWidget();
    page_noproject->setObjectName(QStringLiteral("page_noproject"));
    auto *noProjectColumn = new QVBoxLayout(page_noproject);
    auto *frame_4 = new QFrame(page_noproject);
    frame_4->setObjectName(QStringLiteral("frame_4"));
    frame_4->setStyleSheet(QStringLiteral("QFrame#frame_4{background:#2c2c2c;border-radius:4px;}"));
    auto *emptyRow = new QHBoxLayout(frame_4);
    emptyRow->addStretch(1);
    auto *label_icon = new QLabel(frame_4);
    label_icon->setObjectName(QStringLiteral("label_icon"));
    label_icon->setFixedSize(218, 132);
    label_icon->setPixmap(QPixmap(QStringLiteral(":/project/Resources/project/icon_nothing.png")));
    emptyRow->addWidget(label_icon);
    emptyRow->addSpacing(30);
    auto *hints = new QVBoxLayout();
    hints->setSpacing(20);
    hints->addStretch(1);
    auto *label_2 = pageLabel(tr("暂无工程!"), "font-size:28px;color:#abafb2;", frame_4);
    label_2->setObjectName(QStringLiteral("label_2"));
    auto *label_4 = pageLabel(tr("请点击工程模板新建工程"), "font-size:20px;color:#bbbbbb;", frame_4);
    label_4->setObjectName(QStringLiteral("label_4"));
    hints->addWidget(label_2);
    hints->addWidget(label_4);
    hints->addStretch(1);
    emptyRow->addLayout(hints);
    emptyRow->addStretch(1);
    noProjectColumn->addWidget(frame_4);

    stackedWidget->addWidget(page_project);
    stackedWidget->addWidget(page_noproject);
    stackedWidget->setCurrentIndex(0);
    verticalLayout->addWidget(stackedWidget);
}

int ProjectPage::columnsFor(int areaWidth, int leftMargin, int rightMargin, int spacing)
{
    return std::max(1, (areaWidth - leftMargin - rightMargin) / (spacing + tileWidth));
}

int ProjectPage::columnCount() const
{
    const QMargins m = gridLayout_3->contentsMargins();
    return columnsFor(scrollArea_projectitem->width(), m.left(), m.right(), gridLayout_3->spacing());
}

int ProjectPage::templateColumnCount() const
{
    const QMargins m = gridLayout_4->contentsMargins();
    return columnsFor(scrollArea_template->width(), m.left(), m.right(), gridLayout_4->spacing());
}

void ProjectPage::refreshTemplates()
{
    clearTiles(gridLayout_4, templateTiles.values());
    templateTiles.clear();
    QList<OvTemplateRecord> records = source->templates();
    std::stable_sort(records.begin(), records.end(),
                     [](const OvTemplateRecord &a, const OvTemplateRecord &b) { return a.time > b.time; });
    const int columns = templateColumnCount();
    templateColumns = columns;
    for (int i = 0; i < records.size(); ++i) {
        auto *tile = new OvTemplateItemWidget(nullptr, source);
        tile->setTemplate(records.at(i).name);
        tile->setFixedSize(tileWidth, templateTileHeight);
        gridLayout_4->addWidget(tile, i / columns, i % columns);
        templateTiles.insert(records.at(i).name, tile);
    }
    ++rebuilds;
}

void ProjectPage::recentProjectsChanged()
{
    if (isVisible())
        refreshRecentProjects();
    else
        recentStale = true;
}

void ProjectPage::refreshRecentProjects()
{
    recentStale = false;
    clearTiles(gridLayout_3, allProjectTiles);
    allProjectTiles.clear();
    projectTiles.clear();
    const QList<ProjectRecord> records = source->recentProjects();
    if (records.isEmpty()) {
        stackedWidget->setCurrentIndex(1);
        return;
    }
    stackedWidget->setCurrentIndex(0);
    const int columns = columnCount();
    for (int i = 0; i < records.size(); ++i) {
        auto *tile = new OvFileThumbItemWidget(records.at(i), i, nullptr, source);
        tile->setFixedSize(tileWidth, projectTileHeight);
        connect(tile, &OvFileThumbItemWidget::openProject, this, &ProjectPage::onLoadProject);
        // Queued: deleting rebuilds the grid, which deletes the tile that
        // emitted the request.
        connect(tile, &OvFileThumbItemWidget::deleteWidget, this, &ProjectPage::onDeleteProject,
                Qt::QueuedConnection);
        gridLayout_3->addWidget(tile, i / columns, i % columns);
        projectTiles.insert(records.at(i).path, tile);
        allProjectTiles.append(tile);
    }
}

void ProjectPage::onLoadProject(const ProjectRecord &record)
{
    OvUserOperations::shared()->openProject(record.path);
}

void ProjectPage::onDeleteProject(int position, bool deleteProject)
{
    if (deleteProject) {
        const QList<ProjectRecord> records = source->recentProjects();
        const QString file = position >= 0 && position < records.size() ? records.at(position).path : QString();
        if (!(askDelete && askDelete(this, deleteTitle(), deleteQuestion(file))))
            return;
    }
    OvUserOperations::shared()->deleteRecentProject(position, deleteProject);
}

void ProjectPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        followColumnCount();
}

void ProjectPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first size arrives before the page is visible: the rows are laid
    // out for the width it shows with.
    followColumnCount();
    if (recentStale)
        refreshRecentProjects();
}

void ProjectPage::followColumnCount()
{
    const int columns = columnCount();
    if (columns != lastColumnCount || templateColumnCount() != templateColumns) {
        refreshTemplates();
        refreshRecentProjects();
        lastColumnCount = columns;
    }
}
