#include "media/OvOfficeMedia.h"

#include "media/OvMediaCommands.h"
#include "media/OvMediaLog.h"
#include "media/OvOfficePageUser.h"
#include "media/OvProgramFileItemBase.h"
#include "media/OvWordPages.h"

#include "msgbus/OvMsgEngine.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

QString nameOfPath(const QString &path)
{
    QString name = path;
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return name.split(QLatin1Char('\\')).last();
}

int switchLengthSetting()
{
    return qMax(0, OvConfiger::instance()->getConfigInt(QStringLiteral("SwitchEffLen")));
}

} // namespace

OvOfficeMedia::OvOfficeMedia(int type, const QString &id, const QString &path)
    : OvCoreImageMediaItemBase(type, id, nameOfPath(path))
{
    m_office = std::dynamic_pointer_cast<st_OfficeMediaStru>(record());
    if (!m_office) {
        // A kind without its registered record still gets the office fields.
        qCWarning(lcMedia) << "office item of type" << type << "without an office record";
        m_office = std::make_shared<st_OfficeMediaStru>();
    }
    m_office->path = path.startsWith(QLatin1Char('_')) ? QDir::currentPath() + QLatin1Char('/') + path : path;
    m_office->name = nameOfPath(path);
    setTypeColor(QColor(242, 99, 90, 255));
    setIconPath(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_ppt.png"));
    m_switchLengthMs = switchLengthSetting();
    m_clock.start();
    m_pageTurnTimer = new QTimer(this);
    connect(m_pageTurnTimer, &QTimer::timeout, this, &OvOfficeMedia::onPageTurnTimer);
    setInitState(IS_Initialising);
}

OvOfficeMedia::~OvOfficeMedia()
{
    // No core object may pull a picture from the engine once it is gone.
    releaseAllCores();
    delete m_pageTurnTimer;
}

void OvOfficeMedia::setForward(int forward)
{
    m_office->forward = forward;
}

void OvOfficeMedia::reload()
{
    const int state = initState();
    if (state == IS_Initialising || state == IS_Ready)
        return;
    setInitState(IS_Initialising);
    loadDocument();
}

bool OvOfficeMedia::loadDocument()
{
    const QFileInfo file(m_office->path);
    if (file.exists() && !file.isDir())
        return true;
    setSourceState(SS_Missing);
    return failLoad(tr("文件不存在:%1").arg(m_office->path, 0, QLatin1Char(' ')));
}

bool OvOfficeMedia::initialize()
{
    QPointer<OvOfficeMedia> self(this);
    return InvokerHelper::instance()->invokeAction([self] {
        if (self)
            self->loadDocument();
    });
}

void OvOfficeMedia::readExtraSettings(QDataStream &) {}

void OvOfficeMedia::writeExtraSettings(QDataStream &) const {}

bool OvOfficeMedia::failLoad(const QString &message)
{
    qCWarning(lcMedia) << "office document" << m_office->path << "failed:" << message;
    m_office->excp = message;
    setInitState(IS_Failed);
    return false;
}

bool OvOfficeMedia::finishLoad(const QSize &size)
{
    m_office->width = size.width();
    m_office->height = size.height();
    applyToProgramFileUsers(false);
    setInitState(IS_Ready);
    return true;
}

void OvOfficeMedia::setPage(int index)
{
    // Indexes from commands and peers are kept within the pages.
    const int count = pageCount();
    m_currentPage = count > 0 ? qBound(0, index, count - 1) : 0;
    switchToPage(m_currentPage);
}

int OvOfficeMedia::currentPage() const
{
    return m_currentPage;
}

void OvOfficeMedia::previousPage()
{
    const int count = pageCount();
    if (count <= 1 || m_currentPage <= 0)
        return;
    m_currentPage = qMin(m_currentPage.load(), count) - 1;
    switchToPage(m_currentPage);
}

void OvOfficeMedia::nextPage()
{
    const int count = pageCount();
    if (count <= 1 || m_currentPage >= count - 1)
        return;
    m_currentPage = qMax(m_currentPage.load(), -1) + 1;
    switchToPage(m_currentPage);
}

void OvOfficeMedia::setPlaying(bool) {}

bool OvOfficeMedia::showSettings(QWidget *)
{
    qCInfo(lcMedia) << "office settings: this kind has no settings page" << name();
    return false;
}

int OvOfficeMedia::shownPageNumber(int page, bool addsOffset, int offset, int pageCount)
{
    const int number = page + 1 + (addsOffset ? offset : 0);
    return qMin(number, pageCount);
}

void OvOfficeMedia::switchToPage(int page)
{
    m_switchLengthMs = switchLengthSetting();
    m_switchStartMs = m_clock.elapsed();
    delete m_switchTimer.data();
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    m_switchTimer = timer;
    timer->start(m_switchLengthMs);
    m_delivered = false;
    const int count = pageCount();
    for (OvOfficePageUser *user : programFileUsers<OvOfficePageUser>())
        user->setPageNumber(shownPageNumber(page, user->addsPageOffset(), m_pageOffset, count));
}

void OvOfficeMedia::announceToProgramFiles()
{
    QList<QObject *> announced;
    for (OvProgramFileItemBase *file : programFileUsers<OvProgramFileItemBase>()) {
        auto *sender = dynamic_cast<QObject *>(file);
        if (!sender || announced.contains(sender))
            continue;
        announced.append(sender);
        OvMsgEngine::instance()->sendMessage(sender, fileSettingChangedMessage, int(officePageFlag), true);
    }
}

bool OvOfficeMedia::isSwitching() const
{
    const qint64 start = m_switchStartMs;
    return start >= 0 && m_clock.elapsed() - start < m_switchLengthMs;
}

double OvOfficeMedia::switchProgress() const
{
    const int length = m_switchLengthMs;
    if (!isSwitching() || length <= 0)
        return 1.0;
    return qBound(0.0, double(m_clock.elapsed() - m_switchStartMs) / length, 1.0);
}

void OvOfficeMedia::followPageSize(const QSize &size)
{
    if (size.isEmpty() || size == QSize(m_office->width, m_office->height))
        return;
    m_office->width = size.width();
    m_office->height = size.height();
    QPointer<OvOfficeMedia> self(this);
    QMetaObject::invokeMethod(this, [self] {
        if (self)
            self->applyToProgramFileUsers(false);
    }, Qt::QueuedConnection);
}

QImage OvOfficeMedia::fadedPage(const QImage &previous, const QImage &current, bool inverted) const
{
    if (!isSwitching() || previous.isNull() || current.isNull())
        return QImage();
    constexpr qint64 scale = 1000;
    return OvWordPages::blend(previous, current, qint64(switchProgress() * scale), scale, inverted);
}

void OvOfficeMedia::setAutoPlay(bool autoPlay, int intervalMs)
{
    m_office->autoPlay = autoPlay;
    m_office->timeInterval = pageTurnIntervalMs(intervalMs);
    if (autoPlay)
        m_pageTurnTimer->start(m_office->timeInterval);
    else
        m_pageTurnTimer->stop();
    m_delivered = false;
}

bool OvOfficeMedia::isPageTurnTimerActive() const
{
    return m_pageTurnTimer->isActive();
}

void OvOfficeMedia::onPageTurnTimer()
{
    // Only pages that are shown turn; every station turns its own, so the
    // command is marked as received from a peer and not relayed.
    if (!hasCores())
        return;
    OvMediaCommands::instance()->officePrevNext(this, false, peerReceivedFlag);
}

void OvOfficeMedia::toPack(OvDataPack pack)
{
    OvCoreImageMediaItemBase::toPack(pack);
    QByteArray settings;
    QDataStream stream(&settings, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_12);
    writeExtraSettings(stream);
    pack.setValue(QStringLiteral("excelStream"), QString::fromLatin1(settings.toBase64()));
}
