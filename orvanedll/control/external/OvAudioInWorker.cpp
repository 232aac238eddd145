#include "control/external/OvAudioInWorker.h"

#include "logging/OvLogging.h"

OvAudioInWorker::OvAudioInWorker(int index, const QAudioFormat &format, const QVariant &id)
    : m_index(index), m_format(format), m_id(id), m_parserTimer(this), m_signalLostTimer(this)
{
    qRegisterMetaType<TCPacket>("TCPacket");
    m_parserTimer.setInterval(parserIntervalMs);
    m_signalLostTimer.setSingleShot(true);
    m_signalLostTimer.setInterval(signalLostMs);
    connect(&m_parserTimer, &QTimer::timeout, this, &OvAudioInWorker::onAudioInReady);
    connect(&m_signalLostTimer, &QTimer::timeout, this, &OvAudioInWorker::onSignalLost);
}

OvAudioInWorker::~OvAudioInWorker() = default;

QString OvAudioInWorker::errorText() const
{
    return m_error;
}

bool OvAudioInWorker::open()
{
    if (!m_source)
        m_source = OvAudioSampleSources::shared()->create(m_index, m_format);
    if (!m_source || !m_source->start()) {
        m_error = QStringLiteral("OvAudioInWorker::open: audioIn start failed!");
        return false;
    }
    // A new opening is a new signal: nothing of the last one's bits or rate.
    m_receiving = false;
    m_carry.clear();
    m_left = LtcDecoder();
    m_right = LtcDecoder();
    m_parserTimer.start();
    m_running = true;
    return true;
}

bool OvAudioInWorker::close()
{
    if (m_source) {
        m_source->stop();
        if (m_source->isRunning()) {
            m_error = QStringLiteral("OvAudioInWorker::close: audioIn stop failed!");
            return false;
        }
    }
    m_running = false;
    m_receiving = false;
    m_parserTimer.stop();
    m_signalLostTimer.stop();
    return true;
}

void OvAudioInWorker::onAudioInReady()
{
    if (!m_source)
        return;
    // An input that stopped by itself (an overrun, the sound server dropping
    // its stream) is started again, at most once a second: the time code of
    // a show must not end with a hiccup of the card.
    if (m_running && !m_source->isRunning() && (!m_restarted.isValid() || m_restarted.elapsed() >= restartSpacingMs)) {
        m_restarted.start();
        qCWarning(lcOrvane) << "The time-code input" << m_index << "stopped by itself; it is started again";
        m_source->start();
    }
    parse(m_source->readAll());
}

void OvAudioInWorker::parse(const QByteArray &bytes)
{
    const QByteArray read = m_carry + bytes;
    // Stereo samples come in pairs: an odd byte waits for its partner.
    const int usable = read.size() & ~1;
    m_carry = read.mid(usable);
    if (usable == 0)
        return;
    if (!decodeChannel(m_left, read, 0, usable))
        decodeChannel(m_right, read, 1, usable);
}

bool OvAudioInWorker::decodeChannel(LtcDecoder &decoder, const QByteArray &bytes, int offset, int usable)
{
    bool gave = false;
    const auto *samples = reinterpret_cast<const quint8 *>(bytes.constData());
    for (int i = offset; i < usable; i += 2) {
        decoder.feedSample(samples[i]);
        if (!decoder.frameReady())
            continue;
        if (!m_receiving) {
            m_receiving = true;
            emit timeCodeReady(TCPacket(), StartedKind, m_id);
        }
        emit timeCodeReady(decoder.packet(), FrameKind, m_id);
        m_signalLostTimer.start();
        decoder.takeFrame();
        gave = true;
    }
    return gave;
}

void OvAudioInWorker::onSignalLost()
{
    m_receiving = false;
    emit timeCodeReady(TCPacket(), LostKind, m_id);
}
