#include "features/audio/play/OvCoreAudioPlayManager.h"

#include "features/audio/play/OvAudioPlayPack.h"

#include "commands/AudioPlayAddAudioItem.h"
#include "commands/AudioPlayAudioItemPlayPause.h"
#include "commands/AudioPlayAudioItemSelect.h"
#include "library/OvFileWatcher.h"

#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"
#include "safeobject/OvGuid.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent>

#include <cmath>
#include <memory>

namespace AudioPlayManagerParts {

const QString noGuid = QStringLiteral("{nullptr_guid}");

std::unique_ptr<OvCoreAudioPlayManager> &product()
{
    static std::unique_ptr<OvCoreAudioPlayManager> made;
    return made;
}

qint64 roundedRatio(qint64 value, qint64 scale, qint64 whole)
{
    return qint64(std::floor(double(value) * double(scale) / double(whole) + 0.5));
}

bool isAccepted(const QString &path)
{
    return OvAudioPlayManager::acceptedSuffixes().contains(QFileInfo(path).suffix());
}

// Accepted files below the folder, by name, without following links or
// listing hidden entries; false once `room` files were found.
bool walkFolder(const QString &folder, QStringList &found, int room)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            if (!walkFolder(entry.absoluteFilePath(), found, room))
                return false;
            continue;
        }
        if (!isAccepted(entry.fileName()))
            continue;
        if (found.size() >= room)
            return false;
        found.append(entry.absoluteFilePath());
    }
    return true;
}

} // namespace AudioPlayManagerParts

OvCoreAudioPlayManager::OvCoreAudioPlayManager(QObject *parent)
    : QObject(parent), m_player(new OvAudioPlayer(this)), m_watcher(new OvFileWatcher(this)), m_hiddenWindow(new QWidget)
{
    m_hiddenWindow->setAttribute(Qt::WA_NativeWindow);
    m_hiddenWindow->setGeometry(-100, -100, 100, 100);
    m_player->setVideoWindow(quint64(m_hiddenWindow->winId()));
    m_player->setVideoRect(-100, -100, 100, 100);
    connect(m_player, &OvAudioPlayer::positionChanged, this, &OvCoreAudioPlayManager::onPositionChanged);
    connect(m_player, &OvAudioPlayer::durationChanged, this, &OvCoreAudioPlayManager::onDurationChanged);
    connect(m_player, &OvAudioPlayer::stateChanged, this, &OvCoreAudioPlayManager::onStateChanged);
    connect(m_player, &OvAudioPlayer::mediaStatusChanged, this, &OvCoreAudioPlayManager::onMediaStateChanged);
    connect(m_player, &OvAudioPlayer::currentMediaChanged, this, &OvCoreAudioPlayManager::onMediaChanged);
    connect(m_player, &OvAudioPlayer::volumeChanged, this, &OvCoreAudioPlayManager::onVolumeChanged);
    connect(m_player, &OvAudioPlayer::mutedChanged, this, &OvCoreAudioPlayManager::onMuteChanged);
    connect(m_player, &OvAudioPlayer::error, this, &OvCoreAudioPlayManager::onError);
    connect(m_watcher, &OvFileWatcher::fileChanged, this, &OvCoreAudioPlayManager::onFileChanged);
    qApp->installEventFilter(this);
}

OvCoreAudioPlayManager::~OvCoreAudioPlayManager()
{
    if (qApp)
        qApp->removeEventFilter(this);
    if (OvAudioPlayManager::isInstalled() && OvAudioPlayManager::shared() == this)
        OvAudioPlayManager::install(nullptr);
    delete m_player;
    m_player = nullptr;
    delete m_hiddenWindow;
}

OvCoreAudioPlayManager *OvCoreAudioPlayManager::instance()
{
    auto &made = AudioPlayManagerParts::product();
    if (!made) {
        made = std::make_unique<OvCoreAudioPlayManager>();
        OvAudioPlayManager::install(made.get());
    }
    return made.get();
}

void OvCoreAudioPlayManager::release()
{
    AudioPlayManagerParts::product().reset();
}

bool OvCoreAudioPlayManager::addAudioFiles(const QStringList &paths)
{
    using namespace AudioPlayManagerParts;
    QStringList files;
    bool complete = true;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.fileName() == QLatin1String(".") || info.fileName() == QLatin1String(".."))
            continue;
        if (info.isDir()) {
            complete = walkFolder(info.absoluteFilePath(), files, mostAddedFiles);
        } else if (info.isFile() && isAccepted(path)) {
            if (files.size() >= mostAddedFiles)
                complete = false;
            else
                files.append(info.absoluteFilePath());
        }
        if (!complete)
            break;
    }
    if (!complete)
        qCWarning(lcOrvane) << "Background audio: only the first" << mostAddedFiles << "files are added";
    if (!files.isEmpty()) {
        QStringList guids;
        guids.reserve(files.size());
        for (int i = 0; i < files.size(); ++i)
            guids.append(createGuid());
        probeAll(files);
        m_adding = true;
        OvCMD::executeCommand(std::make_shared<CmdImpl::AudioPlay::AddAudioItem>(guids, files));
        m_adding = false;
        m_probed.clear();
    }
    emit playListChanged();
    return complete;
}

void OvCoreAudioPlayManager::probeAll(const QStringList &paths)
{
    const QList<Probe> probes = QtConcurrent::blockingMapped<QList<Probe>>(paths, &OvCoreAudioPlayManager::probeFile);
    m_probed.reserve(paths.size());
    for (int i = 0; i < paths.size(); ++i)
        m_probed.insert(paths.at(i), probes.at(i));
}

OvCoreAudioPlayManager::Probe OvCoreAudioPlayManager::probeOf(const QString &path)
{
    const auto known = m_probed.constFind(path);
    if (known != m_probed.constEnd())
        return *known;
    return probeFile(path);
}

OvCoreAudioPlayManager::Probe OvCoreAudioPlayManager::probeFile(const QString &path)
{
    Probe probe;
    OvAudioPlayer::readMediaInfo(path, probe.duration, probe.name);
    return probe;
}

void OvCoreAudioPlayManager::addAudioItems(const QString &guid, const QString &path)
{
    if (!AudioPlayManagerParts::isAccepted(path))
        return;
    if (guid.isEmpty() || rowOf(guid) >= 0) {
        qCWarning(lcOrvane).noquote() << "Background audio entry" << guid << "refused: the list has it already";
        return;
    }
    const Probe probe = probeOf(path);
    AudioPlayItem__ item;
    item.guid = guid;
    item.name = probe.name;
    item.path = path;
    item.duration = probe.duration;
    item.volume = 100;
    item.shortCut = 0;
    item.mode = AudioPlayNext;
    item.missing = !QFile::exists(path);
    item.played = false;
    m_playList.append(item);
    m_watcher->addFile(path, false);
    if (!m_adding)
        emit playListChanged();
}

void OvCoreAudioPlayManager::removeEntry(int row)
{
    m_watcher->removeFile(m_playList.at(row).path);
    m_playList.removeAt(row);
}

void OvCoreAudioPlayManager::forgetEntries()
{
    for (const AudioPlayItem__ &item : qAsConst(m_playList))
        m_watcher->removeFile(item.path);
    m_watcher->clear();
    m_playList.clear();
}

void OvCoreAudioPlayManager::unloadMedia()
{
    m_player->stop();
    m_loadedIndex = -1;
    m_player->setMedia(QUrl());
}

void OvCoreAudioPlayManager::removeAudioItems(const QList<int> &rows)
{
    if (rows.isEmpty())
        return;
    QStringList guids;
    for (int row : rows)
        if (isValidRow(row))
            guids.append(m_playList.at(row).guid);
    const auto removeCollected = [this, &guids] {
        for (const QString &guid : guids) {
            const int row = rowOf(guid);
            if (row >= 0)
                removeEntry(row);
        }
    };
    if (isValidRow(m_playingIndex) && guids.contains(m_playList.at(m_playingIndex).guid)) {
        removeEntry(m_playingIndex);
        unloadMedia();
        removeCollected();
        emit playListChanged();
        return;
    }
    if (isValidRow(m_playingIndex)) {
        const QString playing = m_playList.at(m_playingIndex).guid;
        removeCollected();
        emit playListChanged();
        const int row = rowOf(playing);
        if (row != m_playingIndex) {
            m_playingIndex = row;
            m_loadedIndex = row;
            emit playingChanged(row);
        }
        return;
    }
    removeCollected();
    emit playListChanged();
}

QList<int> OvCoreAudioPlayManager::moveAudioItems(int target, const QList<int> &rows)
{
    QStringList guids;
    for (int row : rows)
        if (isValidRow(row) && !guids.contains(m_playList.at(row).guid))
            guids.append(m_playList.at(row).guid);
    const QString playing = isValidRow(m_playingIndex) ? m_playList.at(m_playingIndex).guid : QString();
    if (target > 0 && target < m_playList.size()) {
        const QString before = m_playList.at(target).guid;
        for (const QString &guid : guids) {
            const AudioPlayItem__ item = m_playList.takeAt(rowOf(guid));
            const int at = rowOf(before);
            m_playList.insert(at >= 0 ? at : qMin(target, m_playList.size()), item);
        }
    } else if (target >= m_playList.size()) {
        for (const QString &guid : guids)
            m_playList.append(m_playList.takeAt(rowOf(guid)));
    } else {
        for (auto guid = guids.crbegin(); guid != guids.crend(); ++guid)
            m_playList.prepend(m_playList.takeAt(rowOf(*guid)));
    }
    emit playListChanged();
    const int row = playing.isEmpty() ? -1 : rowOf(playing);
    if (!playing.isEmpty() && row != m_playingIndex) {
        m_playingIndex = row;
        // The loaded entry moved with it.
        m_loadedIndex = row;
        emit playingChanged(row);
    }
    QList<int> moved;
    for (const QString &guid : guids)
        moved.append(rowOf(guid));
    return moved;
}

AudioPlayItem__ OvCoreAudioPlayManager::audioPlayItem(int index) const
{
    if (!isValidRow(index)) {
        qCDebug(lcOrvane) << "OvAudioPlayManager::audioPlayItem -> index is illegality :" << index;
        return AudioPlayItem__();
    }
    return m_playList.at(index);
}

void OvCoreAudioPlayManager::playAudio(int index)
{
    if (!isValidRow(index)) {
        qCDebug(lcOrvane) << "OvAudioPlayManager::playAudio -> index is illegality :" << index;
        return;
    }
    m_loadedIndex = index;
    const QFileInfo file(m_playList.at(index).path);
    // Only a file of this machine plays; anything else is an invalid medium.
    m_player->setMedia(file.isAbsolute() && file.isFile() ? QUrl::fromLocalFile(file.filePath()) : QUrl());
    if (isValidRow(index))
        applyItemVolume(m_playList.at(index).volume);
}

void OvCoreAudioPlayManager::play()
{
    if (m_playList.isEmpty())
        return;
    if (m_loadedIndex == -1)
        playAudio(0);
    m_player->play();
}

void OvCoreAudioPlayManager::pause()
{
    if (m_playingIndex != -1)
        m_player->pause();
}

void OvCoreAudioPlayManager::stop()
{
    if (m_playingIndex != -1)
        m_player->stop();
}

void OvCoreAudioPlayManager::seekAudio(int progress)
{
    if (!m_player->isSeekable())
        return;
    progress = qBound(0, progress, progressScale);
    if (progress == m_playProgress)
        return;
    m_player->setPosition(AudioPlayManagerParts::roundedRatio(duration(), progress, progressScale));
}

void OvCoreAudioPlayManager::setAudioPlayItem(int index, const AudioPlayItem__ &given)
{
    if (!isValidRow(index)) {
        qCDebug(lcOrvane) << "OvAudioPlayManager::setAudioPlayItem -> index is illegality :" << index;
        return;
    }
    AudioPlayItem__ item = given;
    AudioPlayItem__ &stored = m_playList[index];
    // An entry keeps its GUID whatever a record from a peer says.
    item.guid = stored.guid;
    item.volume = qBound(0, item.volume, 100);
    if (!AudioPlayItem__::isShortcutKey(item.shortCut))
        item.shortCut = 0;
    if (item == stored)
        return;
    const bool pathChanged = item.path != stored.path;
    const bool volumeChanged = item.volume != stored.volume;
    if (pathChanged) {
        OvAudioPlayer::readMediaInfo(item.path, item.duration, item.name);
        item.missing = !QFile::exists(item.path);
        item.played = false;
        m_watcher->removeFile(stored.path);
        m_watcher->addFile(item.path, false);
    }
    stored = item;
    emit playListItemChanged(index);
    if (index != m_playingIndex)
        return;
    if (pathChanged) {
        playAudio(index);
        play();
    } else if (volumeChanged) {
        applyItemVolume(item.volume);
    }
}

void OvCoreAudioPlayManager::setGlobalVolume(int volume)
{
    volume = qBound(0, volume, 100);
    if (volume == m_globalVolume)
        return;
    m_globalVolume = volume;
    emit globalVolumeChanged(volume);
    const bool mute = volume == 0;
    if (mute != m_globalMute) {
        m_globalMute = mute;
        emit globalMuteChanged(mute);
        m_player->setMuted(mute);
    }
    m_player->setVolume(isValidRow(m_playingIndex) ? int(m_playList.at(m_playingIndex).volume * volume / 100.0) : volume);
}

void OvCoreAudioPlayManager::setGlobalMute(bool mute)
{
    if (mute == m_globalMute)
        return;
    m_globalMute = mute;
    emit globalMuteChanged(mute);
    m_player->setMuted(mute);
}

void OvCoreAudioPlayManager::applyItemVolume(int volume)
{
    volume = qBound(0, volume, 100);
    m_player->setVolume(int(volume * m_globalVolume / 100.0));
    m_player->setMuted(m_globalMute);
}

void OvCoreAudioPlayManager::resetPlayedState()
{
    for (int row = 0; row < m_playList.size(); ++row)
        if (row != m_playingIndex)
            m_playList[row].played = false;
    emit playListChanged();
}

void OvCoreAudioPlayManager::clear()
{
    unloadMedia();
    setGlobalVolume(100);
    m_player->reset();
    forgetEntries();
    m_playProgress = 0;
    emit playListChanged();
}

qint64 OvCoreAudioPlayManager::duration() const
{
    return m_player->metaData(QStringLiteral("Duration")).toLongLong();
}

bool OvCoreAudioPlayManager::isShortcutUsed(int key) const
{
    if (!AudioPlayItem__::isShortcutKey(key))
        return false;
    for (const AudioPlayItem__ &item : m_playList)
        if (item.shortCut == key)
            return true;
    return false;
}

int OvCoreAudioPlayManager::rowOf(const QString &guid) const
{
    for (int row = 0; row < m_playList.size(); ++row)
        if (m_playList.at(row).guid == guid)
            return row;
    return -1;
}

OvDataPack OvCoreAudioPlayManager::pack() const
{
    OvDataPack root;
    root.setName(QStringLiteral("AudioPlay"));
    // The file keeps the volume and mute too: the run-time values below
    // travel only to peers, and an opened project would lose them.
    root.setValue(QStringLiteral("volume"), m_globalVolume);
    root.setValue(QStringLiteral("mute"), m_globalMute ? 1 : 0);
    for (const AudioPlayItem__ &item : m_playList) {
        OvDataPack child;
        item.kpack(child);
        root.appendChild(child);
    }
    QString current = AudioPlayManagerParts::noGuid;
    if (m_playingIndex != -1)
        current = audioPlayItem(m_playingIndex).guid;
    root.setRuntimeValue(QStringLiteral("runtime_curPlayGuid"), current);
    root.setRuntimeValue(QStringLiteral("runtime_bPlay"), m_player->state() == OvAudioPlayer::PlayingState);
    root.setRuntimeValue(QStringLiteral("runtime_llCurPos"), m_playProgress);
    root.setRuntimeValue(QStringLiteral("runtime_bMute"), m_globalMute);
    root.setRuntimeValue(QStringLiteral("runtime_iVolume"), m_globalVolume);
    return root;
}

void OvCoreAudioPlayManager::unpack(const OvDataPack &pack)
{
    if (!OvAudioPlayPack::isAudioPlay(pack)) {
        qCDebug(lcOrvane).noquote() << "OvAudioPlayManager::unpack -> not an AudioPlay pack:" << pack.name();
        return;
    }
    forgetEntries();
    unloadMedia();
    setGlobalVolume(100);
    m_player->reset();
    m_playProgress = 0;
    emit playListChanged();
    for (const AudioPlayItem__ &item : OvAudioPlayPack::entriesOf(pack)) {
        m_playList.append(item);
        m_watcher->addFile(item.path, false);
    }
    const OvAudioPlayPack::RunState run = OvAudioPlayPack::runStateOf(pack);
    const int row = rowOf(run.currentGuid);
    if (row >= 0) {
        playAudio(row);
        if (run.playing)
            play();
        else
            pause();
        if (m_player->isSeekable() && run.progress != m_playProgress)
            m_player->setPosition(AudioPlayManagerParts::roundedRatio(duration(), run.progress, progressScale));
    }
    setGlobalVolume(run.volume);
    setGlobalMute(run.mute);
    emit playListChanged();
}

void OvCoreAudioPlayManager::onPositionChanged(qlonglong ms)
{
    emit playPositionChanged(ms);
    if (ms == 0) {
        m_playProgress = 0;
        emit playProgressChanged(0);
        return;
    }
    const qint64 whole = duration();
    if (whole <= 0)
        return;
    const int progress = int(AudioPlayManagerParts::roundedRatio(ms, progressScale, whole));
    if (progress == m_playProgress)
        return;
    m_playProgress = progress;
    emit playProgressChanged(progress);
}

void OvCoreAudioPlayManager::onDurationChanged(qlonglong)
{
    emit playDurationChanged(duration());
}

void OvCoreAudioPlayManager::onStateChanged(OvAudioPlayer::State state)
{
    if (state == OvAudioPlayer::PlayingState && isValidRow(m_playingIndex) && !m_playList.at(m_playingIndex).played) {
        m_playList[m_playingIndex].played = true;
        emit playListItemChanged(m_playingIndex);
    }
    emit playStateChanged(state);
}

void OvCoreAudioPlayManager::onMediaChanged()
{
    if (m_playingIndex == m_loadedIndex)
        return;
    m_playingIndex = m_loadedIndex;
    emit playingChanged(m_playingIndex);
}

void OvCoreAudioPlayManager::onVolumeChanged(int vol) { emit playVolumeChanged(vol); }

void OvCoreAudioPlayManager::onMuteChanged(bool muted) { emit playMuteChanged(muted); }

void OvCoreAudioPlayManager::onError(OvAudioPlayer::Error error)
{
    qCDebug(lcOrvane) << "OvAudioPlayManager: player error" << int(error);
}

void OvCoreAudioPlayManager::playNextLater(int row, bool wrap)
{
    const QString from = m_playList.at(row).guid;
    QTimer::singleShot(0, this, [this, from, wrap] {
        // The list may have changed meanwhile: go on from where the entry
        // stands now, and only while it is still the current one.
        const int now = rowOf(from);
        if (now < 0 || now != m_playingIndex)
            return;
        const int next = now + 1 < m_playList.size() ? now + 1 : (wrap ? 0 : -1);
        if (next < 0) {
            m_player->stop();
            return;
        }
        playAudio(next);
        play();
    });
}

void OvCoreAudioPlayManager::onMediaStateChanged(OvAudioPlayer::MediaStatus state)
{
    if (!isValidRow(m_playingIndex))
        return;
    const int row = m_playingIndex;
    const int mode = m_playList.at(row).mode;
    if (state == OvAudioPlayer::EndOfMedia) {
        if (mode == AudioPlayLoop)
            play();
        else if (mode == AudioPlayNext)
            playNextLater(row, true);
        else if (mode == AudioPlayStop)
            m_player->stop();
        return;
    }
    const bool failed = state == OvAudioPlayer::UnknownMediaStatus || state == 1 || state == 4
        || state == OvAudioPlayer::InvalidMedia || ((state == OvAudioPlayer::LoadedMedia || state == 6) && duration() <= 0);
    if (!failed)
        return;
    if (mode == AudioPlayLoop || mode == AudioPlayStop) {
        m_player->stop();
    } else if (mode == AudioPlayNext) {
        if (row + 1 < m_playList.size())
            playNextLater(row, false);
        else
            m_player->stop();
    }
}

void OvCoreAudioPlayManager::onFileChanged(const QString &path, bool isExists)
{
    for (AudioPlayItem__ &item : m_playList)
        if (item.path == path)
            item.missing = !isExists;
    emit playListChanged();
}

bool OvCoreAudioPlayManager::startsEntry(QObject *receiver, QEvent *event) const
{
    if (event->type() != QEvent::ShortcutOverride || !receiver->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->isAutoRepeat() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (!AudioPlayItem__::isShortcutKey(key->key()))
        return false;
    auto *widget = static_cast<QWidget *>(receiver);
    QWidget *window = widget->window();
    const bool ofMainWindow = m_shortcutWindow ? window == m_shortcutWindow : window->inherits("OrvaneWindow");
    if (!ofMainWindow)
        return false;
    // A key typed into a field of the window is text, not a shortcut.
    return !(qobject_cast<QLineEdit *>(widget) || qobject_cast<QTextEdit *>(widget)
             || qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)
             || (qobject_cast<QComboBox *>(widget) && static_cast<QComboBox *>(widget)->isEditable()));
}

bool OvCoreAudioPlayManager::eventFilter(QObject *watched, QEvent *event)
{
    if (startsEntry(watched, event)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        for (const AudioPlayItem__ &item : m_playList) {
            if (item.shortCut != key)
                continue;
            const QString guid = item.guid;
            OvCMD::executeCommand(std::make_shared<CmdImpl::AudioPlay::AudioItemSelect>(guid));
            OvCMD::executeCommand(std::make_shared<CmdImpl::AudioPlay::AudioItemPlayPause>(guid, true));
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
