#pragma once
// The program file of a capture device. When the player core asks for the
// device to be opened again (state 15), a Blackmagic card left on its
// default settings is given the input mode and pixel format the card
// reports, and the device is opened again and played once loaded.
#include "programs/OvProgramSingleFile.h"

#include <QTimer>

#include <functional>

class OvProgramDeviceFileItem : public OvProgramSingleFile
{
public:
    // What the capture-card detection reports of a card: its current input
    // mode code (four characters, lowest byte first) and raw pixel format.
    struct CardFacts
    {
        qint32 modeCode = 0;
        quint32 pixelFormat = 0;
    };
    // Finds a card by name; false when there is none.
    using CardProbe = std::function<bool(const QString &card, CardFacts &facts)>;
    static constexpr quint32 kUyvyFormat = 0x32767579;
    static constexpr int kLoadWaitMs = 2000;

    OvProgramDeviceFileItem(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                            IOrvaneRenderObject *sharedCore = nullptr);

    void setPlayState(int state) override;

    // The capture options for a card left on its defaults: empty when the
    // device is not a Blackmagic card on default settings, or when a part
    // would not stay one option value.
    static QString captureOptionText(const QStringList &deviceList, const QString &settingText,
                                     const CardProbe &probe);
    static void setCardProbe(CardProbe probe);

private:
    void reopen();
    void playWhenLoaded();

    QTimer m_loadWait;
    int m_loadWaitTicks = 0;
};
