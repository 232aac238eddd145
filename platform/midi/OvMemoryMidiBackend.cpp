#include "midi/OvMemoryMidiBackend.h"

#include <QSet>

struct OvMemoryMidiBackend::Shared
{
    mutable std::recursive_mutex mutex;
    QStringList inputs;
    QStringList outputs;
    QHash<QString, QList<QByteArray>> sent;
    QHash<QString, QString> echoes;
    QSet<InputPort *> openInputs;
    QSet<OutputPort *> openOutputs;
};

class OvMemoryMidiBackend::InputPort : public OvMidiInputPort
{
public:
    explicit InputPort(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
    ~InputPort() override { close(); }

    void setCallback(Callback callback) override
    {
        std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
        m_callback = std::move(callback);
    }
    bool open(int index, QString *error) override
    {
        std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
        if (index < 0 || index >= m_shared->inputs.size()) {
            if (error)
                *error = QStringLiteral("no MIDI input at %1").arg(index);
            return false;
        }
        peer = m_shared->inputs[index];
        m_shared->openInputs.insert(this);
        return true;
    }
    void close() override
    {
        std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
        m_shared->openInputs.remove(this);
    }
    bool isOpen() const override
    {
        std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
        return m_shared->openInputs.contains(const_cast<InputPort *>(this));
    }
    void deliver(const QByteArray &bytes)
    {
        if (m_callback)
            m_callback(reinterpret_cast<const unsigned char *>(bytes.constData()), std::size_t(bytes.size()));
    }

    QString peer;

private:
    std::shared_ptr<Shared> m_shared;
    Callback m_callback;
};

class OvMemoryMidiBackend::OutputPort : public OvMidiOutputPort
{
public:
    explicit OutputPort(OvMemoryMidiBackend *backend) : m_backend(backend), m_shared(backend->m_shared) {}
    ~OutputPort() override { close(); }

    bool open(int index, QString *error) override
    {
        std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
        if (index < 0 || index >= m_shared->outputs.size()) {
            if (error)
                *error = QStringLiteral("no MIDI output at %1").arg(index);
            return false;
        }
        peer = m_shared->outputs[index];
        m_shared->openOutputs.insert(this);
        return true;
    }
    void close() override
    {
        std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
        m_shared->openOutputs.remove(this);
    }
    bool isOpen() const override
    {
        std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
        return m_shared->openOutputs.contains(const_cast<OutputPort *>(this));
    }
    bool send(const QByteArray &bytes, QString *error) override
    {
        std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
        if (!m_shared->openOutputs.contains(this) || !m_shared->outputs.contains(peer)) {
            if (error)
                *error = QStringLiteral("the MIDI output is not open");
            return false;
        }
        m_shared->sent[peer].append(bytes);
        const QString echoed = m_shared->echoes.value(peer);
        if (!echoed.isEmpty())
            m_backend->inject(echoed, bytes);
        return true;
    }

    QString peer;

private:
    OvMemoryMidiBackend *m_backend;
    std::shared_ptr<Shared> m_shared;
};

OvMemoryMidiBackend::OvMemoryMidiBackend() : m_shared(std::make_shared<Shared>())
{
}

OvMemoryMidiBackend::~OvMemoryMidiBackend() = default;

QStringList OvMemoryMidiBackend::inputNames()
{
    std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
    return m_shared->inputs;
}

QStringList OvMemoryMidiBackend::outputNames()
{
    std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
    return m_shared->outputs;
}

std::unique_ptr<OvMidiInputPort> OvMemoryMidiBackend::newInput()
{
    return std::make_unique<InputPort>(m_shared);
}

std::unique_ptr<OvMidiOutputPort> OvMemoryMidiBackend::newOutput()
{
    return std::make_unique<OutputPort>(this);
}

void OvMemoryMidiBackend::addInput(const QString &name)
{
    std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
    m_shared->inputs << name;
}

void OvMemoryMidiBackend::removeInput(const QString &name)
{
    std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
    m_shared->inputs.removeOne(name);
}

void OvMemoryMidiBackend::addOutput(const QString &name)
{
    std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
    m_shared->outputs << name;
}

void OvMemoryMidiBackend::removeOutput(const QString &name)
{
    std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
    m_shared->outputs.removeOne(name);
}

void OvMemoryMidiBackend::inject(const QString &input, const QByteArray &bytes)
{
    std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
    if (!m_shared->inputs.contains(input))
        return;
    const QSet<InputPort *> ports = m_shared->openInputs;
    for (InputPort *port : ports)
        if (port->peer == input)
            port->deliver(bytes);
}

void OvMemoryMidiBackend::echo(const QString &output, const QString &input)
{
    std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
    m_shared->echoes.insert(output, input);
}

QList<QByteArray> OvMemoryMidiBackend::sent(const QString &output) const
{
    std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
    return m_shared->sent.value(output);
}

void OvMemoryMidiBackend::clearSent()
{
    std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
    m_shared->sent.clear();
}

int OvMemoryMidiBackend::openInputs(const QString &input) const
{
    std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
    int count = 0;
    for (InputPort *port : m_shared->openInputs)
        count += port->peer == input;
    return count;
}

int OvMemoryMidiBackend::openOutputs(const QString &output) const
{
    std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
    int count = 0;
    for (OutputPort *port : m_shared->openOutputs)
        count += port->peer == output;
    return count;
}
