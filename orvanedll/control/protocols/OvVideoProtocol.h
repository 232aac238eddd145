#pragma once
// The central-control protocol of video consoles, control boxes and the W2
// processor. A frame is 14 | class | command | length (low byte first) |
// data | sum | 0D 0A. Frames are cut on the extractor's thread and handled
// here on the main thread one by one in arrival order, so the model is
// only touched there and replies keep frame order; each reply goes to the
// sender of its frame. A frame whose length field is not its size, or lies
// outside 8..1024, is dropped with a log line. Repeated frames are told
// apart by their sequence bytes, kept per device.
#include "control/devices/OvDevProtocol.h"
#include "control/devices/OvShowControlTarget.h"

#include <QList>
#include <QMap>

#include <functional>

class OvProtocolExtraction;

class OvVideoProtocol : public OvDevProtocol, public OvShowControlTarget
{
    Q_OBJECT
public:
    static constexpr int bufferSize = 1024;
    static constexpr int minimumFrame = 8;

    // What the protocol asks of the rest of the program, filled at load time.
    struct Services
    {
        std::function<bool()> isProjectOpen;
        // The setting "RealMode": the real-time working mode is on.
        std::function<bool()> realMode;
        // Plays (true) or pauses the real stages (true) or the pre-edit ones.
        std::function<void(bool real, bool play)> stagePlayControl;
        std::function<void(int state)> setCurrentStagePlayState;
    };
    static Services &services();

    explicit OvVideoProtocol(OvControlDev *device);
    ~OvVideoProtocol() override;

    void parse(const QByteArray &data, const QByteArray &replyTo) override;
    void detach() override;

    static bool frameSumMatches(const QByteArray &frame);
    // The length field equals the frame's size, within 8..1024.
    static bool frameLengthMatches(const QByteArray &frame);
    void dispatchFrame(const QByteArray &frame, const QByteArray &replyTo);
    // Finishes (start byte, check byte, CR LF) and sends the reply standing
    // in a buffer of bufferSize bytes; false for a length field outside
    // 8..bufferSize or a failed write.
    bool sendReply(unsigned char *buffer);

    bool playStages(int selector) override;
    bool pauseStages(int selector) override;
    void gotoControlCue(int cue) override;
    bool callPreplanByNumber(int number, int switchMode);

    void sendW2Switch(bool on);
    void sendW2Resolution(int index);

    int versionA() const { return m_versionA; }
    int versionB() const { return m_versionB; }
    bool w2Reported() const { return m_w2Reported; }
    const QList<int> &stepEffects() const { return m_stepEffects; }
    const QMap<int, QString> &stepParamNames() const { return m_stepParamNames; }

private:
    class Frame;
    void dispatchSystem(const Frame &frame);
    void dispatchOperation(const Frame &frame);
    void announceModel(const Frame &frame);
    void reportVersions(const Frame &frame);
    void reportW2(const Frame &frame);
    bool isRepeat(const Frame &frame);
    bool projectOpen() const;
    bool stageControl(int selector, bool play);
    void echo(const Frame &frame, std::initializer_list<std::pair<int, unsigned char>> changes);
    void reply(unsigned char command, std::initializer_list<unsigned char> data, int length = 10,
               unsigned char frameClass = 0);

    OvProtocolExtraction *m_extractor = nullptr;
    bool m_w2Reported = false;
    QList<int> m_stepEffects;
    QMap<int, QString> m_stepParamNames;
    int m_versionA = 0;
    int m_versionB = 0;
    QByteArray m_replyTo;
    int m_lastKVSequence = -1;
    int m_lastGeneralSequence = -1;
    int m_lastPreplanSequence = -1;
};
