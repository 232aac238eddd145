#include "ui/medialibrary/OvMediaListItemWidget.h"

#include "ui/medialibrary/OvMediaListContainer.h"

#include "media/E_MediaType.h"
#include "media/OvImageMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "interfaces/PlayerTypes.h"
#include "shell/OvShellHelpers.h"

#include "logging/OvMaskedAddress.h"

#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>

#include <array>

namespace {

const QColor grey(80, 80, 80, 255);
const QColor optimised(139, 239, 219, 255);
constexpr int ownPictureKinds = MT_Video | MT_Audio | MT_Picture | MT_Ndi;
// Kinds whose picture stands unscaled.
constexpr int unscaledKinds = MT_Audio | MT_Capture | MT_Ndi;
constexpr double referenceWidth = 1920.0;
constexpr double referenceHeight = 1080.0;
const QString folderIcon = QStringLiteral(":/groupnavi/Resources/GroupNavi/icon_selectfile.png");

// One counter for every row of the process, so rows loading together turn
// in step.
int loadingCounter = 0;

bool failed(int initState)
{
    return initState == IS_Failed || initState == 1;
}

} // namespace

OvMediaListItemWidget::OvMediaListItemWidget(OvMediaContainerBase *container, QWidget *holder)
    : OvMediaDisplayWidget(container, holder ? holder : container), QTreeWidgetItem(QStringList(), 0)
{
    setMouseTracking(true);
    setVisible(false);
}

OvMediaListItemWidget::~OvMediaListItemWidget()
{
    takeChildren();
}

OvMediaListContainer *OvMediaListItemWidget::getContainer() const
{
    return qobject_cast<OvMediaListContainer *>(container());
}

QString OvMediaListItemWidget::getMediaListItemGuid() const
{
    return node() ? node()->safeId() : QString();
}

template <class Change>
void OvMediaListItemWidget::quietly(Change change)
{
    QTreeWidget *tree = treeWidget();
    const QSignalBlocker blocker(tree);
    change();
}

QString OvMediaListItemWidget::resolutionText(OvMediaItemBase *item) const
{
    if (item->mediaType() == MT_Audio)
        return QObject::tr("无");
    return QStringLiteral("%1*%2").arg(item->record()->width).arg(item->record()->height);
}

void OvMediaListItemWidget::fillMediaColumns(OvMediaItemBase *item)
{
    const auto record = item->record();
    setText(NameColumn, item->shownName());
    setToolTip(NameColumn, item->shownName());
    setTextAlignment(NameColumn, Qt::AlignLeft | Qt::AlignVCenter);
    setText(TypeColumn, item->typeName());
    setText(ResolutionColumn, resolutionText(item));
    setText(DurationColumn, formatDuration(record->duration));
    // A stream's password stays out of sight.
    const QString path = OvMaskedAddress::masked(item->path());
    setText(PathColumn, path.isEmpty() ? QObject::tr("无") : path);
    setToolTip(PathColumn, path);
}

void OvMediaListItemWidget::connectItem(OvMediaItemBase *item)
{
    connect(item, &OvMediaItemBase::pitureOptChangeSignal, this, &OvMediaListItemWidget::onPictureOptChange,
            Qt::QueuedConnection);
    connect(item, &OvMediaItemBase::durationChangedSignal, this, &OvMediaListItemWidget::onMediaStateChanged);
    connect(item, &OvMediaNode::visibleChanged, this, [this, item] { setShow(item->isVisible()); });
    connect(item, &OvMediaItemBase::enableChanged, this, &OvMediaListItemWidget::onMediaStateChanged);
    connect(item, &OvMediaItemBase::splitParentChanged, this, &OvMediaListItemWidget::onItemThumbChanged);
}

bool OvMediaListItemWidget::setNode(OvMediaNode *node)
{
    if (auto *item = dynamic_cast<OvMediaItemBase *>(node)) {
        fillMediaColumns(item);
        connectItem(item);
    } else if (auto *folder = dynamic_cast<OvMediaGroup *>(node)) {
        setText(NameColumn, folder->name());
        setForeground(NameColumn, white);
        setIcon(NameColumn, QIcon(folderIcon));
    }
    if (node)
        setShow(node->isVisible());
    OvMediaDisplayWidget::setNode(node);
    return true;
}

void OvMediaListItemWidget::refreshState()
{
    onMediaStateChanged();
}

void OvMediaListItemWidget::refreshName()
{
    OvMediaItemBase *item = mediaItem();
    if (!item || item->record()->name.isEmpty())
        return;
    quietly([&] {
        setText(NameColumn, item->shownName());
        setToolTip(NameColumn, item->shownName());
    });
}

void OvMediaListItemWidget::refreshGroupName()
{
    if (OvMediaGroup *folder = mediaGroup())
        quietly([&] { setText(NameColumn, folder->name()); });
}

void OvMediaListItemWidget::beginRename()
{
    QTreeWidget *tree = treeWidget();
    if (!getContainer() || !tree)
        return;
    const Qt::ItemFlags before = flags();
    setFlags(before | Qt::ItemIsEditable);
    tree->editItem(this, NameColumn);
    setFlags(before);
}

void OvMediaListItemWidget::setTextColour(const QColor &colour, int columns)
{
    for (int column = 0; column < columns; ++column)
        setForeground(column, colour);
}

void OvMediaListItemWidget::setShow(bool show)
{
    m_shown = show;
    setHidden(!show);
}

void OvMediaListItemWidget::onMediaStateChanged()
{
    OvMediaItemBase *item = mediaItem();
    if (!item)
        return;
    const auto record = item->record();
    const int init = item->initState();
    const auto showDetails = [&](const QColor &colour) {
        setText(ResolutionColumn, resolutionText(item));
        setText(DurationColumn, formatDuration(record->duration));
        setText(NameColumn, item->shownName());
        setTextColour(colour);
    };
    if (!item->isEnabled()) {
        showDetails(grey);
    } else if (item->sourceState() == SS_Missing || failed(init)) {
        setText(ResolutionColumn, QObject::tr("未知"));
        setText(DurationColumn, QObject::tr("未知"));
        setTextColour(red);
    } else if (init == IS_Initialising || init == IS_Ready) {
        showDetails(white);
    }
    onItemThumbChanged();
    if (auto *picture = dynamic_cast<OvImageMediaItem *>(item);
        picture && item->mediaType() == MT_Picture && item->sourceState() == SS_Present)
        onPictureOptChange(picture->pictureOptEnabled());
}

void OvMediaListItemWidget::onPictureOptChange(bool on)
{
    OvMediaItemBase *item = mediaItem();
    if (!item)
        return;
    if (on) {
        setTextColour(optimised);
        setText(ResolutionColumn, resolutionText(item));
        return;
    }
    if (item->sourceState() == SS_Present) {
        setTextColour(white);
        setText(ResolutionColumn, resolutionText(item));
    }
    if (item->initState() == IS_Failed)
        setTextColour(red);
}

QPixmap OvMediaListItemWidget::getLoadingIcon(int index)
{
    static const std::array<QPixmap, loadingFrames> frames = [] {
        std::array<QPixmap, loadingFrames> loaded;
        for (int i = 0; i < loadingFrames; ++i)
            loaded[i] = QPixmap(QStringLiteral(":/mediaitem/Resources/mediaItem/loading/%1.png").arg(i + 1));
        return loaded;
    }();
    return index >= 0 && index < loadingFrames ? frames[index] : QPixmap();
}

void OvMediaListItemWidget::nextLoadingFrame()
{
    m_scaledFrom = 0;
    setIcon(NameColumn, QIcon(getLoadingIcon(loadingCounter % loadingFrames)));
    // The counter runs to 12 before it starts again, so the first frame
    // shows for two ticks.
    loadingCounter = loadingCounter >= loadingFrames ? 0 : loadingCounter + 1;
}

bool OvMediaListItemWidget::isLoading() const
{
    return m_loadingTimer && m_loadingTimer->isActive();
}

void OvMediaListItemWidget::startLoading()
{
    // Made on the first need: most rows of a large group never load.
    if (!m_loadingTimer) {
        m_loadingTimer = new QTimer(this);
        connect(m_loadingTimer, &QTimer::timeout, this, &OvMediaListItemWidget::nextLoadingFrame);
    }
    m_loadingTimer->start(loadingStepMs);
}

void OvMediaListItemWidget::showIcon(const QPixmap &picture)
{
    if (m_loadingTimer)
        m_loadingTimer->stop();
    m_scaledFrom = 0;
    setIcon(NameColumn, QIcon(picture));
}

void OvMediaListItemWidget::showScaledIcon(const QPixmap &picture)
{
    // Binding and the state change that follows both ask for the same
    // picture: it is scaled once.
    if (picture.cacheKey() == m_scaledFrom && !isLoading())
        return;
    showIcon(picture.scaled(listThumbSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    m_scaledFrom = picture.cacheKey();
}

QRect OvMediaListItemWidget::splitCrop(const QSize &picture, const PointRect &region)
{
    const double w = picture.width();
    const double h = picture.height();
    const QRect crop(int(w * region.pt[0].x / referenceWidth), int(h * region.pt[0].y / referenceHeight),
                     int(w * (region.pt[1].x - region.pt[0].x) / referenceWidth),
                     int(h * (region.pt[2].y - region.pt[0].y) / referenceHeight));
    return crop.adjusted(1, 1, 0, 0);
}

void OvMediaListItemWidget::onItemThumbChanged()
{
    OvMediaItemBase *item = mediaItem();
    if (!item)
        return;
    const int type = item->mediaType();
    const int init = item->initState();
    const bool lost = item->sourceState() == SS_Missing;
    if (type & ownPictureKinds) {
        if (lost || failed(init))
            showIcon(item->displayThumbnail());
        else if (init == IS_Initialising)
            startLoading();
        else if (init == IS_Ready && (type & unscaledKinds))
            showIcon(item->displayThumbnail());
        else if (init == IS_Ready)
            showScaledIcon(item->displayThumbnail());
        return;
    }
    if (type & MT_Capture) {
        showIcon(failed(init) ? item->displayThumbnail() : item->thumbnail());
        return;
    }
    if (init == IS_Initialising) {
        startLoading();
        return;
    }
    OvMediaItemBase *parent = item->splitParent();
    if (parent && parent->initState() == IS_Ready && parent->sourceState() == SS_Present) {
        const QPixmap whole = parent->thumbnail();
        showIcon(whole.copy(splitCrop(whole.size(), item->region()))
                     .scaled(listThumbSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        return;
    }
    showIcon(item->displayThumbnail());
}
