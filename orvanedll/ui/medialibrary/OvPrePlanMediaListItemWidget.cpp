#include "ui/medialibrary/OvPrePlanMediaListItemWidget.h"

#include "ui/medialibrary/OvMediaNodeActions.h"

#include "commands/GlobalCtrlIds.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "programs/st_ProgramFileInfoStru.h"
#include "shell/OvUserOperations.h"
#include "stage/OvStageManager.h"

#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTreeWidget>

namespace {

// The using-state bits in the order their marks are drawn.
const QList<QPair<int, QString>> usingMarks{
    {1, QStringLiteral(":/timeline/Resources/timeline/icon_list_chaboyubian.png")},
    {2, QStringLiteral(":/timeline/Resources/timeline/icon_list_yubian.png")},
    {4, QStringLiteral(":/timeline/Resources/timeline/icon_list_chaboshuchu.png")},
    {8, QStringLiteral(":/timeline/Resources/timeline/icon_list_shuchu.png")}};
constexpr int markTop = 8;
constexpr int markStep = 24;
const QRect thumbnailPlace(OvPrePlanMediaListItemWidget::thumbnailLeft, 0, 55, 35);

OvUILIB::OvToolButton *cellButton(QWidget *cell, const QString &tip, const QString &picture)
{
    auto *button = new OvUILIB::OvToolButton(cell);
    button->setFixedSize(18, 18);
    button->setToolTip(tip);
    OvUILIB::setButtonImageFile(button, picture);
    return button;
}

bool playsBrokenMedia(const OvPrePlanMediaItem *prePlan)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library)
        return false;
    for (const auto &file : prePlan->programFiles()) {
        OvMediaItemBase *media = file ? library->itemById(file->resourceid) : nullptr;
        if (media && (media->sourceState() == SS_Missing || media->initState() == IS_Failed))
            return true;
    }
    return false;
}

} // namespace

OvPrePlanMediaListItemWidget::ThirdColumn::ThirdColumn()
{
    setStyleSheet(QStringLiteral("background:transparent;"));
    auto *strip = new QWidget(this);
    strip->setFixedSize(51, 30);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(15);
    row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_buttons = {cellButton(strip, QObject::tr("调用"),
                            QStringLiteral(":/timeline/Resources/timeline/btn_diaoyong_dis_nor_hot_pre.png")),
                 cellButton(strip, QObject::tr("插播"),
                            QStringLiteral(":/timeline/Resources/timeline/btn_chabo_dis_nor_hot_pre.png"))};
    for (QAbstractButton *button : m_buttons)
        row->addWidget(button);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(strip);
    outer->addStretch();
}

OvPrePlanMediaListItemWidget::OvPrePlanMediaListItemWidget(OvMediaContainerBase *container, QWidget *holder)
    : OvMediaListItemWidget(container, holder)
{
}

OvPrePlanMediaListItemWidget::~OvPrePlanMediaListItemWidget()
{
    // The tree lets go of the cell it holds (and deletes it later); a cell
    // out of any tree goes with the row.
    if (QTreeWidget *tree = treeWidget(); tree && m_cell)
        tree->removeItemWidget(this, OperationColumn);
    else
        delete m_cell.data();
}

bool OvPrePlanMediaListItemWidget::setNode(OvMediaNode *node)
{
    auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(node);
    if (!prePlan)
        return false;
    m_prePlan = prePlan;
    setText(NameColumn, prePlan->record()->name);
    setToolTip(NameColumn, prePlan->record()->name);
    connect(prePlan, &OvPrePlanMediaItem::usingStateChanged, this, &OvPrePlanMediaListItemWidget::onUsingStateChanged);
    OvMediaDisplayWidget::setNode(node);
    showShortCut(prePlan->shortcut());
    onMediaStateChanged();
    return false;
}

void OvPrePlanMediaListItemWidget::showShortCut(const QString &text)
{
    setText(TypeColumn, text);
}

void OvPrePlanMediaListItemWidget::onMediaStateChanged()
{
    if (!m_prePlan)
        return;
    setTextColour(playsBrokenMedia(m_prePlan) ? red : white, PrePlanColumnCount);
    onItemThumbChanged();
}

QList<QRect> OvPrePlanMediaListItemWidget::markPlaces(int count)
{
    QList<QRect> places;
    const int gap = (38 - markSize * count) / (count + 1);
    if (gap >= 0) {
        for (int k = 0; k < count; ++k)
            places.append(QRect(gap + markStep * k, markTop, markSize, markSize));
        return places;
    }
    // The room left of the thumbnail, one pixel between marks and before it.
    const int size = (thumbnailLeft - count) / count;
    for (int k = 0; k < count; ++k)
        places.append(QRect(k * (size + 1), (composedSize.height() - size) / 2, size, size));
    return places;
}

QImage OvPrePlanMediaListItemWidget::composeThumbnail(int usingFlags, const QPixmap &thumbnail)
{
    QImage picture(composedSize, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QStringList marks;
    for (const auto &mark : usingMarks)
        if (usingFlags & mark.first)
            marks.append(mark.second);
    QPainter painter(&picture);
    const QList<QRect> places = markPlaces(marks.size());
    for (int k = 0; k < marks.size(); ++k)
        painter.drawPixmap(places[k], QPixmap(marks[k]));
    painter.drawPixmap(thumbnailPlace, thumbnail);
    return picture;
}

void OvPrePlanMediaListItemWidget::onItemThumbChanged()
{
    if (m_prePlan)
        setIcon(NameColumn, QIcon(QPixmap::fromImage(composeThumbnail(m_prePlan->usingFlags(),
                                                                      m_prePlan->displayThumbnail()))));
}

void OvPrePlanMediaListItemWidget::onUsingStateChanged()
{
    onItemThumbChanged();
}

void OvPrePlanMediaListItemWidget::createOperationCell()
{
    QTreeWidget *tree = treeWidget();
    if (m_cell || !tree)
        return;
    m_cell = new ThirdColumn();
    for (int invokeType : {0, 1})
        connect(m_cell->button(invokeType), &QAbstractButton::clicked, this, [this, invokeType] { open(invokeType); });
    if (m_prePlan && m_prePlan->createType() != 0)
        m_cell->button(1)->hide();
    // The tree owns the cell from here and drops it with the row's place.
    tree->setItemWidget(this, OperationColumn, m_cell);
}

void OvPrePlanMediaListItemWidget::open(int invokeType)
{
    // A button of a row whose pre-plan left the library does nothing.
    if (m_prePlan && OvSafeObjectRegistry::instance()->isAlive(m_prePlan.data()))
        OvMediaNodeActions::openOnWorkModeStage(m_prePlan->guid(), invokeType);
}
