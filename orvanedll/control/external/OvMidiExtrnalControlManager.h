#pragma once
// The MIDI binding table: for every external-control command the MIDI key
// (note or controller on a channel) that drives it and how. Incoming
// messages call the bound commands' setters; the program's state lights
// the bound pads' LEDs in the colours chosen per LED state, through the
// MIDI output; the mapping and pad colour editors learn keys, test
// conflicts and read texts and palettes here. The table is kept in the
// file "ExternalControlConf_MIDI" and read back when the manager is made.
// An unlock that asks for the password is deferred behind a busy flag.
// Main thread only.
#include "control/external/MidiInvokeConf.h"
#include "control/external/OvBindingManager.h"

#include "singleton/Instance.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <optional>

class OvMidiOut;

class OvMidiExtrnalControlManager : public OvBindingManager, public Instance<OvMidiExtrnalControlManager>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;
    static constexpr int learnDelayMs = 40;
    enum MidiLedState {
        Bound = 0, Unused, OnReal, OnPreedit, OnBoth, Used, Playing, Paused, NotStopped, Stopped, Muted,
        NotMuted, GlobalVolume, RealMode, PreeditMode, Locked, Unlocked, Blacked, NotBlacked,
    };
    using Palette = QPair<int, QStringList>;

    // The output the LEDs go to (the process-wide one when null).
    explicit OvMidiExtrnalControlManager(OvMidiOut *output = nullptr);
    ~OvMidiExtrnalControlManager() override;

    static QHash<int, MidiInvokeConf> builtInTable();
    void setInvokeConf(int id, const MidiInvokeConf &conf);
    MidiInvokeConf invokeConf(int id) const { return m_table.value(id); }
    QHash<int, MidiInvokeConf> invokeConfs() const { return m_table; }
    QList<int> idsOfChannel(const Channel_Midi &key) const;
    int idOfChannel(const Channel_Midi &key) const;
    bool isChannelTaken(int id, const Channel_Midi &key) const;

    QString commandNameOfChannel(const Channel_Midi &key) const;
    static QString channelText(const Channel_Midi &key);
    static QString ccText(int number);
    static QString noteText(int number);
    static QString paletteName(int palette);
    QList<Palette> palettes() const { return m_palettes; }
    QString paletteColour(int palette, int index) const;
    QString stateName(int state) const { return m_stateNames.value(state); }
    int ledState(int id) const { return m_ledStates.value(id, 0); }

    void setLearning(bool on) { m_learning = on; }
    bool isLearning() const { return m_learning; }
    void setLearnAccept(bool on) { m_learnAccept = on; }
    bool isProjectOpen() const { return m_projectOpen; }
    // The commands a message runs, with the value each one gets, under the
    // lock, work-mode and action rules; a relative controller's reference
    // moves as it does when the message runs.
    QList<QPair<int, int>> valuesOf(const QByteArray &message);

    // The LED colour map as the binding file stores it, and back; a map
    // that does not read whole gives none.
    static QByteArray statusColoursBytes(const MidiInvokeConf::StatusColours &colours);
    static std::optional<MidiInvokeConf::StatusColours> statusColoursFrom(const QByteArray &bytes);

public slots:
    bool onChannelInvoke(const QByteArray &message);
    bool onChannelStudy(const QByteArray &message);
    void onMidiOutDeviceOpened(int type, const QVariant &id);
    void onMidiOutDeviceChanged(int type);

signals:
    void channelStudy(Channel_Midi key);

protected:
    void customEvent(QEvent *event) override;
    void appendItems(OvDataPack &pack) const override;
    void takeItem(int id, const OvDataPack &item) override;

private:
    using Change = QPair<int, int>;

    void fillStateNames();
    std::optional<int> ccValue(int id, const MidiInvokeConf &conf, int value);
    std::optional<int> noteValue(int id, const MidiInvokeConf &conf, bool noteOn) const;
    static bool matches(const Channel_Midi &bound, const Channel_Midi &key);
    bool categoryHeld(int category, int exceptId, const Channel_Midi &key) const;

    OvMidiOut *output() const;
    void sendLed(const Channel_Midi &key, int colour) const;
    void clearLed(const Channel_Midi &key) const;
    void sendIntroduction() const;
    void refreshLeds() const;
    void updateLed(int id, const MidiInvokeConf &conf);
    int stateOf(int id, const MidiInvokeConf &conf) const;
    int ledStateOfPreplan(int id) const;
    QList<Change> preplanChanges() const;
    QList<Change> resetChanges() const;
    QList<Change> changesOf(int message, const QEvent *event);
    void noteProgramOpened();
    void apply(const QList<Change> &changes);

    QPointer<OvMidiOut> m_output;
    QHash<int, MidiInvokeConf> m_table;
    QHash<int, QString> m_stateNames;
    QList<Palette> m_palettes;
    QSet<QString> m_usedPreplans;
    QHash<int, quint8> m_lastCcValues;
    QHash<int, int> m_ledStates;
    QTimer m_studyTimer;
    bool m_projectOpen = false;
    bool m_learning = false;
    bool m_learnAccept = false;
};
