#include "media/OvPowerPointMediaItem.h"

#include "media/OvOfficePageUser.h"
#include "media/OvProgramFileItemBase.h"

#include "media/E_MediaType.h"
#include "media/OvMediaCommands.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaManager.h"
#include "media/OvOfficeDispacher.h"
#include "media/OvOfficeServer.h"
#include "media/OvOfficeSettingsPage.h"
#include "media/OvOfficeTransfer.h"
#include "media/OvPptPages.h"
#include "media/OvVideoPlayerLoader.h"

#include "interfaces/IOrvaneFile.h"
#include "md5cache/OvMD5CacheManager.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObject.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QPointer>
#include <QSharedMemory>
#include <QUuid>

using namespace OvPowerPointSpace;

namespace {
const QString doneMarker = QStringLiteral("done.txt");

QString pictureName(int page)
{
    return QStringLiteral("%1.JPG").arg(page + 1);
}
} // namespace

OvPowerPointMediaItem::Settings OvPowerPointMediaItem::Settings::fromConfig()
{
    Settings settings;
    OvConfiger *config = OvConfiger::instance();
    settings.imageMode = config->getConfigBool(QStringLiteral("PPTImageMode"));
    if (config->contains(QStringLiteral("PPTAnimationTechnology")))
        settings.animation = config->getConfigInt(QStringLiteral("PPTAnimationTechnology"));
    return settings;
}

OvPowerPointMediaItem::OvPowerPointMediaItem(const QString &id, const QString &path, const QSize &resolution,
                                             const Settings &settings, OvOfficeServer *hub, OvMD5CacheManager *cache,
                                             const OvSlideFrameReader::Layout &layout)
    : OvOfficeMedia(MT_PowerPoint, id, path), m_settings(settings), m_resolution(resolution), m_hub(hub),
      m_cache(cache), m_layout(layout), m_mode(settings.imageMode ? ImageMode : CaptureMode)
{
    setTypeId(QStringLiteral("ovmedia/ppt"));
    setPageOffset(forward());
    // A show whose last user left starts playing again when it is next used.
    setCoreReleasedHandler([this](IOrvaneRenderObject *core) {
        forgetCore(core);
        deleteCoreMedia(core);
        refreshActive();
        officeRecord()->playing = true;
    });
    buildStates();
}

OvPowerPointMediaItem::OvPowerPointMediaItem(const QString &id, const QString &path, const QSize &resolution)
    : OvPowerPointMediaItem(id, path, resolution, Settings::fromConfig(), OvOfficeServer::instance(),
                            OvMD5CacheManager::instance())
{
}

OvPowerPointMediaItem::~OvPowerPointMediaItem()
{
    // No core object may pull a picture from the engine once it is gone.
    releaseAllCores();
    // An active capture link is told to quit.
    postEvent(Event::make<QuitEvent>());
    quitLink();
    detachMemory();
}

QString OvPowerPointMediaItem::captureRequestText(const QString &memoryKey, const QString &linkName, int page,
                                                  const QSize &resolution, int animationSetting)
{
    const int animations = animationSetting <= 0 ? 1 : 0;
    return QStringLiteral("%1|%2|%3,%4,%5,%6")
        .arg(memoryKey, linkName)
        .arg(page + 1)
        .arg(resolution.width())
        .arg(resolution.height())
        .arg(animations);
}

void OvPowerPointMediaItem::buildStates()
{
    const auto stopped = StateMachine::freshStateTarget;
    m_root = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addRegion(m_modeState);
        state->addTransition("ReloadEvent", m_root);
        return state;
    };
    m_modeState = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->enter = [this] {
            m_shown = NothingShown;
            m_captureFailed = false;
            postEvent(Event::make<ChangeImageModeEvent>());
        };
        state->addTransition("ChangeImageModeEvent", m_imageLoad);
        state->addTransition("ChangeCaptureModeEvent", m_captureLoad);
        return state;
    };
    m_imageLoad = [this, stopped](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->enter = [this] {
            qCDebug(lcMedia) << "_imageLoadState";
            m_shown = NothingShown;
            imageLoad();
        };
        state->addTransition("ChangeCaptureModeEvent", m_captureLoad);
        state->addTransition("LoadSuccessEvent", m_imageShow);
        state->addTransition("LoadFailEvent", stopped, [this](const StatePtr &, const EventPtr &) {
            setInitState(IS_Failed);
        });
        return state;
    };
    m_imageShow = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->enter = [this] {
            m_shown = PicturesShown;
            {
                QMutexLocker lock(&m_providerMutex);
                m_lastPage = -1;
                m_followPage = -1;
            }
            // A page asked for while loading is kept within the pages now.
            OvOfficeMedia::setPage(currentPage());
            setInitState(IS_Ready);
            emit thumbnailChangedSignal();
        };
        return state;
    };
    m_captureLoad = [this, stopped](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->enter = [this] {
            qCDebug(lcMedia) << "_captureLoadState";
            m_shown = NothingShown;
            captureLoad();
        };
        state->addTransition("QuitEvent", stopped, [this](const StatePtr &, const EventPtr &) { quitLink(); });
        state->addTransition("ChangeImageModeEvent", m_imageLoad);
        state->addTransition("LoadSuccessEvent", m_captureShow);
        state->addTransition("LoadFailEvent", stopped, [this](const StatePtr &, const EventPtr &) {
            setInitState(IS_Failed);
        });
        return state;
    };
    m_captureShow = [this, stopped](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addRegion(m_memoryWait);
        state->enter = [this] {
            m_shown = CaptureShown;
            if (m_link)
                m_link->setPlaying(hasCores());
            setInitState(IS_Ready);
        };
        state->exit = [this] { quitLink(); };
        state->addTransition("QuitEvent", stopped);
        // Memory that cannot be attached returns to the pictures.
        state->addTransition("ChangeImageModeEvent", m_imageLoad, [this](const StatePtr &, const EventPtr &) {
            m_captureFailed = true;
        });
        return state;
    };
    m_memoryWait = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->addTransition("UseMemoryEvent", m_memoryState);
        return state;
    };
    m_memoryState = [this](const StatePtr &, const EventPtr &) {
        auto state = std::make_shared<State>();
        state->enter = [this] { attachMemory(); };
        state->exit = [this] { detachMemory(); };
        return state;
    };
}

bool OvPowerPointMediaItem::loadDocument()
{
    StateMachine::start(m_root);
    return initState() != IS_Failed;
}

void OvPowerPointMediaItem::reload()
{
    postEvent(Event::make<ReloadEvent>());
}

bool OvPowerPointMediaItem::failLoad(const QString &message)
{
    qCWarning(lcMedia) << "presentation" << officeRecord()->path << "failed:" << message;
    officeRecord()->excp = message;
    postEvent(Event::make<LoadFailEvent>());
    return false;
}

void OvPowerPointMediaItem::imageLoad()
{
    setInitState(IS_Initialising);
    const QFileInfo document(officeRecord()->path);
    if (!document.exists() || document.isDir()) {
        setSourceState(SS_Missing);
        failLoad(tr("文件不存在:%1").arg(officeRecord()->path, 0, QLatin1Char(' ')));
        return;
    }
    m_cacheFolder = m_cache ? m_cache->officeCachePath(officeRecord()->path, QString()) : QString();
    if (m_cacheFolder.isEmpty()) {
        failLoad(tr("打不开缓存文件"));
        return;
    }
    if (QFileInfo::exists(m_cacheFolder + QLatin1Char('/') + doneMarker)) {
        onImageConversion(0, QString());
        return;
    }
    QDir().mkpath(m_cacheFolder);
    if (!m_hub) {
        failLoad(tr("演示文稿转换服务未启动"));
        return;
    }
    m_link = m_hub->officeLink(OvOfficeTransfer::PresentationPictures, officeRecord()->path, m_cacheFolder,
                               m_cacheFolder);
    connect(m_link.get(), &OvOfficeDispacher::transDone, this, &OvPowerPointMediaItem::onImageConversion);
}

void OvPowerPointMediaItem::onImageConversion(int result, const QString &text)
{
    if (result == 1) {
        failLoad(text);
        return;
    }
    m_pictureCount = OvPptPages::pageCount(QDir(m_cacheFolder));
    const QImage first = pagePicture(0);
    if (!first.isNull())
        setThumbnail(QPixmap::fromImage(first), true);
    if (m_mode == CaptureMode && !m_captureFailed) {
        postEvent(Event::make<ChangeCaptureModeEvent>());
        return;
    }
    if (first.isNull()) {
        failLoad(tr("图片获取失败"));
        return;
    }
    loadSuccess(first.size(), true);
}

void OvPowerPointMediaItem::captureLoad()
{
    setInitState(IS_Initialising);
    const QFileInfo document(officeRecord()->path);
    if (!document.exists() || document.isDir()) {
        setSourceState(SS_Missing);
        failLoad(tr("文件不存在:%1").arg(officeRecord()->path, 0, QLatin1Char(' ')));
        return;
    }
    m_memoryKey = QUuid::createUuid().toString();
    m_linkName = QUuid::createUuid().toString();
    const QString request =
        captureRequestText(m_memoryKey, m_linkName, currentPage(), m_resolution, m_settings.animation);
    if (!m_hub) {
        onCaptureReply(1, tr("演示文稿转换服务未启动"));
        return;
    }
    m_link = m_hub->createOfficeLink(OvOfficeTransfer::PresentationShow, officeRecord()->path, request);
    connect(m_link.get(), &OvOfficeDispacher::transDone, this, &OvPowerPointMediaItem::onCaptureReply);
    connect(m_link.get(), &OvOfficeDispacher::pageChanged, this, [this](int number) {
        OvOfficeMedia::setPage(number - 1);
    });
    connect(m_link.get(), &OvOfficeDispacher::playChanged, this, [this](bool play) {
        officeRecord()->playing = play;
        announceToProgramFiles();
    });
}

void OvPowerPointMediaItem::onCaptureReply(int result, const QString &text)
{
    OvRunnerReplies::CaptureReply reply;
    if (result == 1 || !OvRunnerReplies::parseCaptureReply(text, &reply)) {
        // No failure is reported: this load shows the pictures instead.
        qCWarning(lcMedia) << "presentation capture failed (" << text.left(64) << "); showing its pictures";
        m_captureFailed = true;
        postEvent(Event::make<ChangeImageModeEvent>());
        return;
    }
    m_reply = reply;
    loadSuccess(reply.frameSize, reply.usesMemory());
}

void OvPowerPointMediaItem::loadSuccess(const QSize &size, bool memory)
{
    QPointer<OvPowerPointMediaItem> self(this);
    QMetaObject::invokeMethod(this, [self, size, memory] {
        if (!self)
            return;
        self->officeRecord()->width = size.width();
        self->officeRecord()->height = size.height();
        if (memory != self->m_memoryMode) {
            self->m_memoryMode = memory;
            self->renewProgramFileCores();
        }
        self->applyToProgramFileUsers(false);
        self->postEvent(Event::make<LoadSuccessEvent>());
        if (memory)
            self->postEvent(Event::make<UseMemoryEvent>());
        self->OvOfficeMedia::setPage(self->currentPage());
    }, Qt::QueuedConnection);
}

void OvPowerPointMediaItem::renewProgramFileCores()
{
    // Frames now come another way: the program files of the document open
    // fresh cores. Following files keep theirs unless memory frames start.
    for (OvProgramSingleFileItem *file : programFileUsers<OvProgramSingleFileItem>()) {
        auto *pageUser = dynamic_cast<OvOfficePageUser *>(file);
        if (!pageUser || (pageUser->addsPageOffset() && !m_memoryMode))
            continue;
        file->renewCore();
    }
}

void OvPowerPointMediaItem::attachMemory()
{
    auto memory = std::make_unique<QSharedMemory>(m_memoryKey);
    if (!memory->attach(QSharedMemory::ReadWrite) || memory->size() < m_layout.segmentBytes()) {
        qCWarning(lcMedia) << "presentation frames: cannot attach" << m_memoryKey << memory->errorString();
        postEvent(Event::make<ChangeImageModeEvent>());
        return;
    }
    QMutexLocker lock(&m_providerMutex);
    m_reader = std::make_unique<OvSlideFrameReader>(m_layout, m_reply.frameSize);
    m_memory = std::move(memory);
    m_readerLink = m_link;
}

void OvPowerPointMediaItem::detachMemory()
{
    QMutexLocker lock(&m_providerMutex);
    m_reader.reset();
    m_memory.reset();
    m_readerLink.reset();
}

bool OvPowerPointMediaItem::usesSharedMemory() const
{
    QMutexLocker lock(&m_providerMutex);
    return m_memory != nullptr;
}

void OvPowerPointMediaItem::quitLink()
{
    if (m_link)
        m_link->quit();
    m_link.reset();
}

int OvPowerPointMediaItem::pageCount() const
{
    return m_shown == CaptureShown ? m_reply.pageCount : m_pictureCount.load();
}

void OvPowerPointMediaItem::setPage(int index)
{
    switch (m_shown) {
    case NothingShown:
        // Taken as the first page once the pages are known.
        m_currentPage = qMax(0, index);
        return;
    case CaptureShown:
        if (m_link && pageCount() > 0)
            m_link->setPage(qBound(0, index, pageCount() - 1) + 1);
        return;
    default:
        OvOfficeMedia::setPage(index);
    }
}

void OvPowerPointMediaItem::previousPage()
{
    if (m_shown == CaptureShown) {
        if (m_link)
            m_link->previous();
    } else if (m_shown == PicturesShown) {
        OvOfficeMedia::previousPage();
    }
}

void OvPowerPointMediaItem::nextPage()
{
    if (m_shown == CaptureShown) {
        if (m_link)
            m_link->next();
    } else if (m_shown == PicturesShown) {
        OvOfficeMedia::nextPage();
    }
}

void OvPowerPointMediaItem::setPlaying(bool playing)
{
    if (m_link)
        m_link->setPlaying(playing);
}

void OvPowerPointMediaItem::playPause()
{
    if (m_shown != PicturesShown && m_link)
        m_link->playPause();
}

void OvPowerPointMediaItem::activeChanged(bool active)
{
    // A captured show runs only while something shows it. Told on the
    // item's thread, where the link lives.
    QPointer<OvPowerPointMediaItem> self(this);
    QMetaObject::invokeMethod(this, [self, active] {
        if (self && self->m_shown == CaptureShown && self->m_link)
            self->m_link->setPlaying(active);
    }, Qt::QueuedConnection);
}

namespace {

// The wanted mode the kind's settings stream holds first; 0 when it is
// damaged or names no mode.
qint32 readMode(QDataStream &stream)
{
    qint32 mode = 0;
    stream >> mode;
    const bool known = mode == OvPowerPointMediaItem::CaptureMode || mode == OvPowerPointMediaItem::ImageMode;
    return stream.status() == QDataStream::Ok && known ? mode : 0;
}

// One side of the capture size from a pack: a positive number, at most the
// largest capture.
int packedSide(const OvDataPack &pack, const QString &key, int fallback, int largest)
{
    bool ok = false;
    const int side = pack.value(key).toInt(&ok);
    return ok && side > 0 ? qMin(side, largest) : fallback;
}

} // namespace

QSize OvPowerPointMediaItem::resolutionFromPack(const OvDataPack &pack, const QSize &fallback)
{
    return QSize(packedSide(pack, QStringLiteral("rwidth"), fallback.width(), OvRunnerReplies::CaptureReply::maxWidth),
                 packedSide(pack, QStringLiteral("rheight"), fallback.height(),
                            OvRunnerReplies::CaptureReply::maxHeight));
}

int OvPowerPointMediaItem::modeFromPack(const OvDataPack &pack, int fallback)
{
    const QByteArray stored = QByteArray::fromBase64(pack.value(QStringLiteral("excelStream")).toString().toLatin1());
    if (stored.isEmpty())
        return fallback;
    QDataStream stream(stored);
    stream.setVersion(QDataStream::Qt_5_12);
    const qint32 mode = readMode(stream);
    return mode != 0 ? mode : fallback;
}

void OvPowerPointMediaItem::readExtraSettings(QDataStream &stream)
{
    const qint32 mode = readMode(stream);
    if (mode == 0) {
        qCWarning(lcMedia) << "presentation settings damaged; the wanted mode stays" << m_mode;
        return;
    }
    m_mode = mode;
}

void OvPowerPointMediaItem::writeExtraSettings(QDataStream &stream) const
{
    stream << qint32(m_mode);
}

void OvPowerPointMediaItem::toPack(OvDataPack pack)
{
    OvOfficeMedia::toPack(pack);
    pack.setValue(QStringLiteral("rwidth"), m_resolution.width());
    pack.setValue(QStringLiteral("rheight"), m_resolution.height());
}

void OvPowerPointMediaItem::updateFromPack(const OvDataPack &pack)
{
    OvDataPack own;
    toPack(own);
    if (!pack.differs(own))
        return;
    st_OfficeMediaStru given;
    given.unpack(pack);
    const QSize resolution = resolutionFromPack(pack, OvVideoPlayerLoader::instance()->displaySize());
    const int mode = modeFromPack(pack, m_mode);
    // The presentation setting command, run on this station only.
    OvMediaCommands::instance()->pptSetting(this, given.autoPlay, given.timeInterval, mode, resolution, 0);
    if (!given.name.isEmpty() && given.name != name())
        setName(given.name, true);
}

void OvPowerPointMediaItem::applySettings(bool autoPlay, int intervalMs, int mode, const QSize &resolution)
{
    setAutoPlay(autoPlay, intervalMs);
    if (mode != CaptureMode && mode != ImageMode)
        mode = m_mode;
    const int loaded = m_shown == CaptureShown ? CaptureMode : m_shown == PicturesShown ? ImageMode : 0;
    if (mode != m_mode || (resolution.isValid() && resolution != m_resolution)) {
        m_mode = mode;
        if (resolution.isValid())
            m_resolution = resolution;
        if (mode == ImageMode || mode != loaded)
            reload();
        else
            fitCaptureSize();
    } else if (m_mode != loaded && loaded != 0) {
        reload();
    }
}

void OvPowerPointMediaItem::fitCaptureSize()
{
    const QSize size = OvPptPages::fitResolution(m_resolution, m_reply.frameSize);
    officeRecord()->width = size.width();
    officeRecord()->height = size.height();
    if (m_link)
        m_link->changeSize(size);
    applyToProgramFileUsers(false);
}

QImage OvPowerPointMediaItem::pagePicture(int page) const
{
    if (m_cacheFolder.isEmpty() || page < 0)
        return QImage();
    return QImage(m_cacheFolder + QLatin1Char('/') + pictureName(page));
}

IOrvaneRenderObject *OvPowerPointMediaItem::createCoreFor(OvCoreMediaUser *user, int previewMode)
{
    if (!user)
        return nullptr;
    auto *pageUser = dynamic_cast<OvOfficePageUser *>(user);
    const bool follows = pageUser && pageUser->addsPageOffset();
    IOrvaneRenderObject *core = follows ? m_followCore.load() : m_pathCores.value(deliveryKey());
    if (core && cores().contains(core)) {
        addTake(core, user);
    } else {
        m_makingFollowCore = follows;
        core = createCoreMedia(previewMode);
        m_makingFollowCore = false;
        if (core) {
            addTake(core, user);
            OvMediaManager::instance()->registerCore(core, this);
            if (follows) {
                m_followCore = core;
            } else {
                m_pathCores.insert(deliveryKey(), core);
                if (pageUser) {
                    // The first program file sets the page step it follows by.
                    setPageOffset(forward());
                    m_delivered = false;
                }
            }
        }
    }
    runCoreCreatedHandler(core);
    return core;
}

void OvPowerPointMediaItem::releaseCore(OvCoreMediaUser *user, IOrvaneRenderObject *core)
{
    OvCoreMediaCreator::releaseCore(user, core);
    if (!m_followCore.load() || !m_pathCores.isEmpty())
        return;
    // Only following files are left: the presentation steps back behind
    // the page they show, so that what they show stays.
    const int prepared = followPage();
    if (prepared >= 0)
        setPage(qMax(prepared - 1, 0));
}

void OvPowerPointMediaItem::forgetCore(IOrvaneRenderObject *core)
{
    forgetHandedOut(core);
    for (auto it = m_pathCores.begin(); it != m_pathCores.end();) {
        if (it.value() == core)
            it = m_pathCores.erase(it);
        else
            ++it;
    }
    if (m_followCore.load() != core)
        return;
    m_followCore = nullptr;
    QMutexLocker lock(&m_providerMutex);
    m_followPage = -1;
    m_followPicture = QImage();
    m_followPrevious = QImage();
}

long OvPowerPointMediaItem::openCore(IOrvaneRenderObject *core)
{
    if (m_makingFollowCore || core == m_followCore.load() || m_memoryMode)
        return OvOfficeMedia::openCore(core);
    auto *file = dynamic_cast<IOrvaneFile *>(core);
    if (!file)
        return 1;
    // The captured show without frame memory: the core reads the runner's
    // mapping itself.
    const HRESULT result = file->OpenMapImage(wide(name()).c_str(), wide(m_linkName).c_str(),
                                              wide(m_memoryKey).c_str(), HWND(m_reply.value));
    if (FAILED(result))
        qCWarning(lcMedia) << "presentation" << name() << ": the core could not open the show's mapping" << result;
    return 0;
}

int OvPowerPointMediaItem::followPage() const
{
    QMutexLocker lock(&m_providerMutex);
    return m_followPage;
}

QImage OvPowerPointMediaItem::followImage(bool wantPixels)
{
    const int count = m_pictureCount;
    if (count <= 0)
        return QImage();
    const int page = qBound(0, currentPage() + forward(), count - 1);
    if (page != m_followPage) {
        m_followPage = page;
        m_followPrevious = m_followPicture;
        m_followPicture = pagePicture(page).convertToFormat(QImage::Format_RGB32);
        m_followDelivered = false;
    }
    const QImage faded = fadedPage(m_followPrevious, m_followPicture, false);
    if (!faded.isNull())
        return faded;
    if (!m_followDelivered || wantPixels) {
        m_followDelivered = true;
        return m_followPicture;
    }
    return QImage();
}

QImage OvPowerPointMediaItem::currentImage(IOrvaneRenderObject *core, bool wantPixels)
{
    QMutexLocker lock(&m_providerMutex);
    if (core && core == m_followCore.load())
        return followImage(wantPixels);
    if (m_reader && m_memory) {
        const auto outcome = m_reader->read(static_cast<uchar *>(m_memory->data()), m_memory->size(),
                                            {[this] { m_memory->lock(); }, [this] { m_memory->unlock(); }});
        // The runner waits for the buffer handed back before it writes the
        // show's next picture into it.
        if (outcome != OvSlideFrameReader::Outcome::NoFrame && m_readerLink)
            m_readerLink->frameTaken();
        if (outcome == OvSlideFrameReader::Outcome::Copied)
            return m_lastPicture = m_reader->frame();
        return wantPixels ? m_lastPicture : QImage();
    }
    if (m_shown != PicturesShown)
        return QImage();
    return pageWithFade(currentPage(), wantPixels);
}

QImage OvPowerPointMediaItem::pageWithFade(int page, bool wantPixels)
{
    if (page != m_lastPage) {
        m_lastPage = page;
        m_previousPicture = m_lastPicture;
        m_lastPicture = pagePicture(page).convertToFormat(QImage::Format_RGB32);
        followPageSize(m_lastPicture.size());
    }
    const QImage faded = fadedPage(m_previousPicture, m_lastPicture, false);
    if (!faded.isNull())
        return faded;
    if (!m_delivered || wantPixels) {
        m_delivered = true;
        return m_lastPicture;
    }
    return QImage();
}

bool OvPowerPointMediaItem::showSettings(QWidget *parent)
{
    OvOfficeSettings chosen;
    if (!OvOfficeSettingsPage::instance()->edit(this, parent, chosen))
        return false;
    return OvMediaCommands::instance()->pptSetting(this, chosen.autoPlay, chosen.intervalMs, chosen.mode,
                                                   chosen.resolution, userCommandFlags);
}
