#pragma once
// The central-control protocol of video consoles, control boxes and the W2
// processor. A frame is 14 | class | command | length (low byte first) |
// data | sum | 0D 0A. Frames are cut on the extractor's thread and handled
// here on the main thread one by one in arrival order, so the model is
// only touched there and replies keep frame order; each reply goes to the
// sender of its frame. A frame whose length field is not its size, or lies
// outside 8..1024, is dropped with a log line. Repeated frames are told
// apart by their sequence bytes, kept per device.
//
// The actions: pre-plans called by group and number, updated and (when
// "CentralControlAllowDelete" is on) deleted, take and cut, work mode,
// lock, volume (kept within 0..100), mute, fade length, seek, black
// output, the display outputs, a recent project opened (answered when the
// opening ends, or with 0x10 after 30 s, while other frames go on), the
// project pushed to the peers and (when "CentralControlAllowPowerOff" is
// on) a normal power-off after the project is saved and closed. Key
// functions press keys in this program's focused widget only. The status
// frames, the name lists (in the codec of "CentralControlNameCodec", GBK
// by default) and the effect commands read and change the current program.
//
// On a W2 device the protocol is the unit's control link: the unit's
// status reports reach the W2 register, which switches and sets the unit
// through this protocol.
#include "control/devices/OvDevProtocol.h"
#include "control/devices/OvShowControlTarget.h"
#include "w2/W2ComController.h"
#include "w2/W2SerialLink.h"

#include <QList>
#include <QMap>
#include <QPointer>

#include <functional>

class OvProtocolExtraction;
class OvRecentProjectWait;
class OvMediaGroup;
class OvPrePlanMediaItem;
class OvProgramFileItem;
class OvStageItem;
class OvUserCallerImpl;
class QTextCodec;

class OvVideoProtocol : public OvDevProtocol, public OvShowControlTarget, public W2SerialLink
{
    Q_OBJECT
public:
    static constexpr int bufferSize = 1024;
    static constexpr int minimumFrame = 8;
    // Room for the list entries of a name list; an entry that passes it
    // ends the list.
    static constexpr int listLimit = 512;
    static constexpr int recentProjectLimit = 9;
    static constexpr int volumeMin = 0;
    static constexpr int volumeMax = 100;
    static constexpr int volumeStep = 10;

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
    // in a buffer of bufferSize bytes to the sender of the frame handled
    // last; false for a length field outside 8..bufferSize or a failed
    // write.
    bool sendReply(unsigned char *buffer);
    bool sendReplyTo(unsigned char *buffer, const QByteArray &replyTo);

    // --- stage, pre-plan and system operations
    bool callMainKV(int index);
    bool callPreplanInGroup(int group, int index);
    bool callPreplanByNumber(int number, int switchMode);
    bool updatePreplanInGroup(int group, int index);
    bool deletePreplanInGroup(int group, int index);
    bool selectPreplanGroup(int number);
    bool playStages(int selector) override;
    bool pauseStages(int selector) override;
    void gotoControlCue(int cue) override;
    bool stopStageProgram(int selector);
    bool blackOutput(int code);
    void stepVolume(bool up);
    bool openRecentProject(int number);
    // The power-off request; true when it was started.
    bool shutdown();
    // A seek frame's steps from its two bytes: consoles in the field send
    // FF FE for -1, so the value is v - 65535 above 0x8000 (FF FF is 0).
    static int consoleSeekSteps(int value) { return value > 0x8000 ? value - 65535 : value; }

    // --- status frames, lists and effects
    bool replyJ4Status();
    bool replyConsoleStatus();
    bool replyRecentProjects();

    // --- the W2 unit's link
    void sendW2Switch(bool on);
    void sendW2Resolution(int index);
    QString devId() const override;
    QString comName() const override;
    void send(const QByteArray &frame) override;
    void sendSwitch(bool on) override { sendW2Switch(on); }
    void sendResolution(int index) override { sendW2Resolution(index); }
    void setName(const QString &name) override;

    int versionA() const { return m_versionA; }
    int versionB() const { return m_versionB; }
    bool w2Reported() const { return m_w2Reported; }
    const QList<int> &stepEffects() const { return m_stepEffects; }
    const QMap<int, QString> &stepParamNames() const { return m_stepParamNames; }
    // The wait of recent-project openings that have not ended yet.
    int pendingProjectOpenings() const;
    static inline int projectOpenTimeoutMs = 30000;

private:
    // Byte values of the frames.
    static constexpr unsigned char startByte = 0x14;
    static constexpr unsigned char on = 0xAA;
    static constexpr unsigned char off = 0x55;
    static constexpr unsigned char success = 0x11;
    static constexpr unsigned char failure = 0x10;
    static constexpr unsigned char w2Class = 0xFF;

    class Frame;
    void dispatchSystem(const Frame &frame);
    void dispatchPreplanCall(const Frame &frame);
    void dispatchOperation(const Frame &frame);
    void dispatchPreplanAction(const Frame &frame);
    void dispatchLists(const Frame &frame);
    void announceModel(const Frame &frame);
    void reportVersions(const Frame &frame);
    void reportW2(const Frame &frame);
    bool isRepeat(const Frame &frame);
    // Status, list and reading requests: they change nothing.
    static bool isQuestion(const Frame &frame);
    bool projectOpen() const;
    bool isModel(int type) const;
    bool stageControl(int selector, bool play);
    void echo(const Frame &frame, std::initializer_list<std::pair<int, unsigned char>> changes);
    void reply(unsigned char command, std::initializer_list<unsigned char> data, int length = 10,
               unsigned char frameClass = 0);

    // Actions (OvVideoProtocolActions.cpp).
    void openPreplanByMode(OvPrePlanMediaItem *prePlan, int switchMode);
    OvPrePlanMediaItem *preplanInConsoleGroup(int group, int index, const char *what);
    void takeOrCut(int code);
    void setGeneralParameter(int parameter, int value);
    void runGeneralFunction(int function, int state);
    void pressKey(const char *name, int key);
    void setMute(const Frame &frame);
    void setOutputsOpen(int code);
    void answerRecentProject(int number, const QByteArray &replyTo, bool opened);
    void toggleBlackOutput();
    void syncProjectToPeers();
    // The facade of user operations, and handing a call over to the main
    // thread's invoker.
    static OvUserCallerImpl *facade();
    static void handOver(std::function<void()> action);

    // Status, lists and effects (OvVideoProtocolStatus.cpp, ...Effects.cpp).
    int appendStatusGroups(unsigned char *buffer, bool real);
    int appendStatusEffects(unsigned char *buffer, int position);
    void appendConsoleStepEffects(unsigned char *buffer);
    void replyGroupList(const Frame &frame);
    void replyPreplanList(const Frame &frame);
    void replyEffectTypes(const Frame &frame);
    // The codec of the names in lists, as the setting names it.
    static QTextCodec *nameCodec();
    bool appendNameEntry(unsigned char *buffer, int index, int &position, const QByteArray &name, int limit);
    void playProgress();
    void addOrRemoveEffect(const Frame &frame);
    void setEffectParams(const Frame &frame);
    void switchEffects(const Frame &frame);
    void stepEffectParam(const Frame &frame);

    OvProtocolExtraction *m_extractor = nullptr;
    OvRecentProjectWait *m_recentWait = nullptr;
    bool m_w2Reported = false;
    // The register this protocol is the link of, while both live.
    QPointer<W2ComController> m_w2Register;
    QList<int> m_stepEffects;
    QMap<int, QString> m_stepParamNames;
    int m_versionA = 0;
    int m_versionB = 0;
    QByteArray m_replyTo;
    int m_lastKVSequence = -1;
    int m_lastGeneralSequence = -1;
    int m_lastPreplanSequence = -1;
};
