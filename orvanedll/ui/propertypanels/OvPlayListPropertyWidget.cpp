#include "ui/propertypanels/OvPlayListPropertyWidget.h"

#include "media/OvMediaItemBase.h"
#include "media/OvPlayListMediaItem.h"
#include "shell/OvShellExtensions.h"
#include "shell/OvShellHelpers.h"

#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

const char playListTreeStyle[] =
    "QTreeWidget{\nbackground-color:rgb(24,28,36);\nborder:0px;\noutline:0px;}\n\n"
    "QTreeView {\n      alternate-background-color: yellow;\n  }\n\n"
    "QTreeWidget::item{  \n\tmin-height:30px;   \n} \n\n"
    "QTreeView::item:hover {\n      background: rgba(19,50,79, 80);\n      border: 0px solid #bfcde4;\n  }\n\n"
    "QTreeView::item:selected:active{\n     background: rgb(19,50,79);\n      border: 0px solid #bfcde4;\n  }\n\n"
    "  QTreeView::item:selected:!active {\n      background: rgb(19,50,79);\n      border: 0px solid #bfcde4;\n"
    "color:white;\n  }";

// Media states the row shows (the media items' init and source states).
enum PlayListMediaState { InitAfter = 1, InitReady = 3, InitFailed = 4, SourceMissing = 6 };

QString playListAmount(const st_PlayListParam::_PlayItemInfo &entry)
{
    if (entry.playTimeType != 0)
        return formatDuration(entry.llPlayDuration);
    return QString::number(entry.times) + OvPlayListPropertyWidget::tr("次");
}

void colourPlayListRow(QTreeWidgetItem *row, OvMediaItemBase *media)
{
    const int init = media->initState();
    if (init == InitFailed || init == InitAfter || media->sourceState() == SourceMissing) {
        row->setIcon(OvPlayListPropertyWidget::TypeColumn, QIcon(media->displayThumbnail()));
        for (int column : {OvPlayListPropertyWidget::TypeColumn, OvPlayListPropertyWidget::NameColumn})
            row->setForeground(column, QColor(255, 0, 0));
    } else if (init == InitReady) {
        for (int column : {OvPlayListPropertyWidget::TypeColumn, OvPlayListPropertyWidget::NameColumn})
            row->setForeground(column, QColor(255, 255, 255));
    }
}

// The media item dialogs find the view under its class name.
const bool playListViewRegistered = [] {
    OvShellExtensions::shared().registerContent(QStringLiteral("OvPlayListPropertyWidget"),
                                                [](QWidget *) { return new OvPlayListPropertyWidget; });
    return true;
}();

} // namespace

OvPlayListPropertyWidget::OvPlayListPropertyWidget() : OvDialogContentBase(nullptr)
{
    setupUi();
}

void OvPlayListPropertyWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvPlayListPropertyWidget"));
    resize(400, 350);
    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    mediaTree = new QTreeWidget(this);
    mediaTree->setObjectName(QStringLiteral("mediaTree"));
    mediaTree->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mediaTree->setFixedSize(400, 350);
    mediaTree->setFrameShape(QFrame::NoFrame);
    mediaTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    mediaTree->setRootIsDecorated(false);
    mediaTree->setAlternatingRowColors(false);
    mediaTree->setColumnCount(3);
    mediaTree->header()->setVisible(false);
    // The type column is narrower than the style's smallest section.
    mediaTree->header()->setMinimumSectionSize(typeColumnWidth);
    mediaTree->setStyleSheet(QLatin1String(playListTreeStyle));
    // Rows the media's state does not colour are light on the dark tree.
    QPalette palette = mediaTree->palette();
    palette.setColor(QPalette::Text, QColor(0xbb, 0xbb, 0xbb));
    mediaTree->setPalette(palette);
    horizontalLayout->addWidget(mediaTree);
    retranslateUi();
}

void OvPlayListPropertyWidget::retranslateUi()
{
    setWindowTitle(QString());
    QTreeWidgetItem *header = mediaTree->headerItem();
    header->setText(TypeColumn, QStringLiteral("类型"));
    header->setText(NameColumn, tr("新建列"));
    header->setText(AmountColumn, tr("时长"));
}

void OvPlayListPropertyWidget::setParam(void *param)
{
    auto *media = static_cast<OvMediaItemBase *>(param);
    if (!media || !OvSafeObjectRegistry::instance()->isAlive(media))
        return;
    auto *list = dynamic_cast<OvPlayListMediaItem *>(media);
    if (!list)
        return;
    for (const st_PlayListParam::_PlayItemInfo &entry : list->entries()) {
        OvMediaItemBase *entryMedia = OvSafeObject::castGet<OvMediaItemBase>(entry.resourceid);
        if (!entryMedia)
            continue;   // the media went: no row
        auto *row = new QTreeWidgetItem;
        row->setIcon(TypeColumn, QIcon(entryMedia->iconPath()));
        row->setText(NameColumn, entryMedia->name());
        row->setText(AmountColumn, playListAmount(entry));
        row->setTextAlignment(AmountColumn, Qt::AlignCenter);
        colourPlayListRow(row, entryMedia);
        mediaTree->addTopLevelItem(row);
    }
}

void OvPlayListPropertyWidget::resizeEvent(QResizeEvent *event)
{
    mediaTree->setColumnWidth(TypeColumn, typeColumnWidth);
    mediaTree->setColumnWidth(NameColumn, nameColumnWidth);
    mediaTree->setColumnWidth(AmountColumn, mediaTree->width() - typeColumnWidth - nameColumnWidth);
    OvDialogContentBase::resizeEvent(event);
}
