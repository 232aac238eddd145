#include "ui/medialibrary/OvMediaPlayContainer.h"

#include "ui/mainwindow/OvSlider.h"
#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaPlayerWidget.h"
#include "ui/medialibrary/OvTileGridLayout.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "menus/OvMenuCommandTable.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <utility>

OvMediaPlayContainer::TileFactory OvMediaPlayContainer::tileFactory = [](OvMediaGroup *, OvMediaPlayContainer *grid)
    -> OvMediaDisplayWidget * { return new OvMediaPlayerWidget(nullptr, grid, grid->tileHolder()); };

namespace {
const QString thumbSizeKey = QStringLiteral("MediaThumbSize");
const QString pictureKvKey = QStringLiteral("RT_PIC_KV");

// Types whose batch end lays the grid out again (any bit outside 0x58).
constexpr int batchRelayoutMask = 0x58;

OvUILIB::OvToolButton *pictureButton(QWidget *parent, const char *name, const QString &picture)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QLatin1String(name));
    OvUILIB::setButtonImageFile(button, picture);
    return button;
}

} // namespace

QFont OvMediaPlayContainer::addTileFont()
{
    QFont font;
    font.setPixelSize(11);
    return font;
}

QRect OvMediaPlayContainer::addTileTextRect(const QRect &tile)
{
    // Below the plus sign, which the strip draws in its upper half.
    const int top = tile.top() + tile.height() * 50 / 100;
    return QRect(tile.left() + 4, top, tile.width() - 8, tile.bottom() - top - 2);
}

OvMediaPlayContainer::OvMediaPlayContainer(QWidget *parent) : OvMediaContainerBase(parent)
{
    buildWidgetTree();
    m_addTile = new OvUILIB::OvToolButton(this);
    m_addTile->setText(tr("点击添加资源文件"));
    // The strip's plus sign takes the upper half of the tile, the text the lower.
    OvUILIB::setImagePainters(
        m_addTile, QImage(QStringLiteral(":/mediaitem/Resources/mediaItem/btn_tianjiawenjianjia_dis_nor_hot_press.png")),
        {},
        [](QPainter &painter, const QString &text) {
            painter.setPen(QColor(144, 148, 159));
            painter.setFont(addTileFont());
            painter.drawText(addTileTextRect(painter.viewport()), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap,
                             text);
        });
    m_addTile->setToolTip(m_addTile->text());
    m_mediaLayout->addWidget(m_addTile, 0, 0);
    connect(m_addTile, &QAbstractButton::clicked, this, &OvMediaPlayContainer::onAddResourceLabelClicked);
    m_saveKv = new OvUILIB::OvToolButton(m_addTile);
    m_saveKv->setCheckable(true);
    OvUILIB::setCheckImageFiles(m_saveKv, QStringLiteral(":/control/Resources/control/btn_imgsave_dis_nor_hover_press.png"),
                                QStringLiteral(":/control/Resources/control/btn_imgsavesel_dis_nor_hover_press.png"));
    m_saveKv->hide();
    connect(m_saveKv, &QAbstractButton::clicked, this,
            [](bool on) { OvConfiger::instance()->setConfigValue(pictureKvKey, on); });
    m_dropMarker = new QLabel(this);
    m_dropMarker->setStyleSheet(QStringLiteral("border:0px;background:rgba(255, 255, 255, 180);"));
    m_dropMarker->hide();
    m_sizeBar->hide();
    installEventFilter(this);
    connect(m_btnAdd, &QAbstractButton::clicked, this, &OvMediaPlayContainer::onLayoutSizeAdd);
    connect(m_btnSub, &QAbstractButton::clicked, this, &OvMediaPlayContainer::onLayoutSizeSub);
    m_sizeSlider->setValue(OvConfiger::instance()->getConfigInt(thumbSizeKey));
    connect(m_sizeSlider, &QSlider::valueChanged, this, &OvMediaPlayContainer::onSliderValueChanged);
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {int(ShowProperties), int(OpenSettings), int(ProjectOpening), int(ProjectOpened),
                   int(ProjectClosing), int(BatchBegins), int(BatchEnds), int(PrePlanOpening),
                   int(PrePlanStateChanged)})
        bus->subscribe(this, id);
    setAcceptDrops(true);
    setMouseTracking(true);
}

OvMediaPlayContainer::~OvMediaPlayContainer()
{
    // This class's own clear, whatever a subclass makes of it: the tiles and
    // the pool go with the grid.
    OvMediaPlayContainer::clear();
}

void OvMediaPlayContainer::buildWidgetTree()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("uiOvMediaPlayContainer"));
    resize(1059, 358);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // No border and a dark area, set without style sheets: a style sheet
    // here would make every tile ask the style sheet for its frame when it
    // is made, for a thousand tiles a good part of the grid's first paint.
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->verticalScrollBar()->setTracking(true);
    m_scrollArea->verticalScrollBar()->setSingleStep(10);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &OvMediaPlayContainer::showTilesInView);
    m_containerArea = new QWidget();
    m_containerArea->setObjectName(QStringLiteral("containerArea"));
    QPalette dark = m_containerArea->palette();
    dark.setColor(QPalette::Window, QColor(0x0b, 0x0b, 0x0b));
    m_containerArea->setPalette(dark);
    auto *grid = new QGridLayout(m_containerArea);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(1, 1, 1, 1);
    m_mediaLayout = new OvTileGridLayout();
    m_mediaLayout->setObjectName(QStringLiteral("mediaLayout"));
    m_mediaLayout->setSpacing(layoutSpacing);
    const QMargins defaults = m_mediaLayout->contentsMargins();
    m_mediaLayout->setContentsMargins(2, 2, defaults.right(), defaults.bottom());
    grid->addLayout(m_mediaLayout, 0, 0);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    m_scrollArea->setWidget(m_containerArea);
    // The viewport paints the dark area once per frame and the tile holder
    // none (the scroll area has just told it to fill itself): both filling
    // it cost a second screenful of pixels at each step of a scroll.
    QPalette viewportDark = m_scrollArea->viewport()->palette();
    viewportDark.setColor(m_scrollArea->viewport()->backgroundRole(), dark.color(QPalette::Window));
    m_scrollArea->viewport()->setPalette(viewportDark);
    m_containerArea->setAutoFillBackground(false);
    column->addWidget(m_scrollArea);
    m_sizeBar = new QFrame(this);
    m_sizeBar->setObjectName(QStringLiteral("frame"));
    m_sizeBar->setFixedHeight(20);
    m_sizeBar->setStyleSheet(QStringLiteral("background:#2C2D2E;"));
    auto *bar = new QHBoxLayout(m_sizeBar);
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addItem(new QSpacerItem(800, 15, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnSub = pictureButton(m_sizeBar, "btnSub",
                             QStringLiteral(":/control/Resources/control/btn_littleyuan_dis_nor_hover_press.png"));
    m_sizeSlider = new OvSlider(m_sizeBar);
    m_sizeSlider->setObjectName(QStringLiteral("layoutSizeSlider"));
    m_sizeSlider->setOrientation(Qt::Horizontal);
    m_sizeSlider->setFixedWidth(114);
    m_sizeSlider->setRange(0, 2);
    m_sizeSlider->setSingleStep(1);
    m_sizeSlider->setPageStep(1);
    m_sizeSlider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal{border-image:url(:/control/Resources/control/icon_huatiao.png);height:7px;}"
        "QSlider::handle:horizontal{image:url(:/control/Resources/control/icon_huakuai2.png);width:12px;}"));
    m_btnAdd = pictureButton(m_sizeBar, "btnAdd",
                             QStringLiteral(":/control/Resources/control/btn_bigyuan_dis_nor_hover_press.png"));
    bar->addWidget(m_btnSub);
    bar->addWidget(m_sizeSlider);
    bar->addWidget(m_btnAdd);
    bar->addItem(new QSpacerItem(15, 15, QSizePolicy::Fixed, QSizePolicy::Fixed));
    column->addWidget(m_sizeBar);
}

void OvMediaPlayContainer::setThumbViewSliderVisible(bool visible)
{
    m_sizeBar->setVisible(visible);
}

void OvMediaPlayContainer::onLayoutSizeAdd()
{
    m_sizeSlider->setValue(m_sizeSlider->value() + 1);
    runSizeCommand();
}

void OvMediaPlayContainer::onLayoutSizeSub()
{
    m_sizeSlider->setValue(m_sizeSlider->value() - 1);
    runSizeCommand();
}

void OvMediaPlayContainer::onSliderValueChanged(int)
{
    runSizeCommand();
}

void OvMediaPlayContainer::runSizeCommand()
{
    static const int commands[] = {SmallTiles, MediumTiles, LargeTiles};
    runMenuCommand(commands[qBound(0, m_sizeSlider->value(), 2)]);
}

void OvMediaPlayContainer::setTileSize(int width, int height)
{
    m_tileWidth = width;
    m_tileHeight = height;
    m_mediaLayout->setCellSize(QSize(width, height));
    for (OvMediaDisplayWidget *tile : shown())
        tile->setFixedSize(width, height);
    m_addTile->setFixedSize(width - 4, height - 4);
}

bool OvMediaPlayContainer::menuVisibled(int commandId) const
{
    if (commandId >= 4129 && commandId <= 4132)
        return group() && group()->groupType() == 8;
    return OvMediaContainerBase::menuVisibled(commandId);
}

void OvMediaPlayContainer::onItemVisibleChanged()
{
    relayout();
}

void OvMediaPlayContainer::sendCurrent(OvMediaItemBase *item)
{
    OvMsgEngine::instance()->sendPointer(CurrentItemChanged, static_cast<void *>(item), false);
}

void OvMediaPlayContainer::onItemPlay()
{
    auto *playing = qobject_cast<OvMediaDisplayWidget *>(sender());
    for (OvMediaDisplayWidget *tile : shown())
        if (tile != playing && tile->mediaItem() && tile->isPreviewPlaying())
            QMetaObject::invokeMethod(tile, "onBtnClicked_Stop");
}

void OvMediaPlayContainer::runTileCommand(const OvMediaNode *node, int command)
{
    OvMediaGroup *shownGroup = group();
    OvMediaDisplayWidget *tile = tileOf(node);
    const auto *parent = tile ? dynamic_cast<OvMediaGroup *>(tile->node()->parent()) : nullptr;
    if (shownGroup && parent && (parent->groupType() & shownGroup->groupType()))
        tile->menuExec(command);
}

void OvMediaPlayContainer::customEvent(QEvent *event)
{
    event->accept();
    OvMediaGroup *shownGroup = group();
    const auto *message = dynamic_cast<OvDataEvent *>(event);
    switch (int(event->type())) {
    case ShowProperties:
        if (message)
            runTileCommand(static_cast<const OvMediaNode *>(message->data()), 1385);
        break;
    case OpenSettings:
        if (message)
            runTileCommand(static_cast<const OvMediaNode *>(message->data()), 1386);
        break;
    case ProjectOpening:
    case ProjectOpened:
        m_addTileAllowed = true;
        break;
    case ProjectClosing:
        m_addTileAllowed = false;
        takeAddTileOut();
        clear();
        disconnect(m_groupWatch);
        setShownGroup(nullptr, {});
        break;
    case BatchBegins:
        if (shownGroup && shownGroup->groupType() != 8)
            takeAddTileOut();
        break;
    case BatchEnds:
        if (shownGroup && (m_relayoutPending || (shownGroup->groupType() & ~batchRelayoutMask)))
            relayout();
        break;
    case PrePlanOpening:
        onPrePlanOpening(event);
        break;
    case PrePlanStateChanged:
        onPrePlanStateChanged(event);
        break;
    default:
        OvMediaContainerBase::customEvent(event);
        break;
    }
}

void OvMediaPlayContainer::resizeEvent(QResizeEvent *event)
{
    OvMediaContainerBase::resizeEvent(event);
    relayout();
}

void OvMediaPlayContainer::showEvent(QShowEvent *event)
{
    OvMediaContainerBase::showEvent(event);
    m_saveKv->setChecked(OvConfiger::instance()->getConfigBool(pictureKvKey));
    OvMediaDisplayWidget *first = selection().value(0);
    if (first)
        first->setFocus();
    sendCurrent(first ? first->mediaItem() : nullptr);
}
