#pragma once
// Undo and redo for an editor by whole-state snapshots: before each change the
// editor's data is written into a byte array; undo and redo write a stored
// array back. The stack never looks inside the bytes.
#include <QByteArray>
#include <QDataStream>
#include <QObject>

#include <functional>
#include <memory>

class OvMirrorRetreat : public QObject
{
    Q_OBJECT
public:
    using SaveHandler = std::function<void(QDataStream &)>;
    using RestoreHandler = std::function<void(QDataStream &)>;

    // One snapshot. The chain owns each snapshot through its predecessor's
    // `next`; back links are weak, so dropping a snapshot drops all after it.
    struct State
    {
        QByteArray data;
        std::weak_ptr<State> prev;
        std::shared_ptr<State> next;
    };

    static constexpr int defaultLimit = 20;

    // The editor is context only; the stack is owned by the editor, not parented.
    explicit OvMirrorRetreat(QObject *editor = nullptr);
    ~OvMirrorRetreat() override;

    void setHandlers(RestoreHandler restoreHandler, SaveHandler saveHandler);

    // The editor switches recording on once its data is loaded, and off around
    // a compound change that it records with one explicit snapshot.
    void setRecording(bool on) { m_recording = on; }
    bool isRecording() const { return m_recording; }

    // Called by the editor just before each change.
    void takeSnapshot();

    bool isAtOldest() const;
    bool isAtNewest() const;

    // Undo steps available: snapshots between the oldest kept one and the current.
    int position() const { return m_position; }
    int limit() const { return m_limit; }

public slots:
    void undo();
    void redo();

private:
    void saveInto(State &state);
    void restoreFrom(const State &state);

    SaveHandler m_saveHandler;
    RestoreHandler m_restoreHandler;
    std::shared_ptr<State> m_current;
    int m_limit = defaultLimit;
    std::shared_ptr<State> m_head;
    int m_position = 0;
    bool m_notRestoring = true;
    bool m_recording = false;
};
