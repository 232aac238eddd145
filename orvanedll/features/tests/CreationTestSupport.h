#pragma once
// What the media creation pages' tests share: capture sources of a made-up
// machine in place of the device lists, and the texts a message box showed.
#include "features/creation/OvCaptureSourceLists.h"

#include "support/OvDialogAutoAnswer.h"

#include <QLabel>
#include <QWidget>

namespace CreationTest {

// Two cameras (the first with three formats at 30 frames a second, the
// second with none), one card of two inputs and three modes, two sound
// inputs; the card detects 8-bit YUV in mode "Hp25" unless told otherwise.
struct MadeUpSources : OvCaptureSourceLists
{
    MadeUpSources()
    {
        using namespace CaptureLists;
        videos = {{QStringLiteral("USB Cam"), QStringLiteral("/dev/video0"),
                   {{1920, 1080, 333333}, {1280, 720, 333333}, {640, 480, 166666}}},
                  {QStringLiteral("Grabber"), QStringLiteral("/dev/video2"), {}}};
        audios = {{0, QStringLiteral("Line In"), QStringLiteral("hw:1,0")},
                  {1, QStringLiteral("Mic"), QStringLiteral("hw:2,0")}};
        Card card;
        card.name = QStringLiteral("DeckLink Mini");
        card.inputs = QStringList{QStringLiteral("sdi"), QStringLiteral("hdmi"), QStringLiteral("sdi")};
        card.pixelFormats = QStringList{QStringLiteral("uyvy422"), QStringLiteral("yuv422p10"), QStringLiteral("argb"),
                             QStringLiteral("bgra"), QStringLiteral("rgb10")};
        card.resolutions = QStringList{QStringLiteral("1920*1080"), QStringLiteral("1280*720")};
        card.frameRates = QStringList{QStringLiteral("25"), QStringLiteral("50i"), QStringLiteral("60")};
        card.modes = {{QStringLiteral("1920*1080"), QStringLiteral("25"), code("Hp25")},
                      {QStringLiteral("1920*1080"), QStringLiteral("50i"), code("Hi50")},
                      {QStringLiteral("1280*720"), QStringLiteral("60"), code("hp60")}};
        cardList = {card};
        install(this);
    }
    ~MadeUpSources() override { install(nullptr); }

    static qint32 code(const char *four)
    {
        return qint32(quint32(uchar(four[0])) | quint32(uchar(four[1])) << 8 | quint32(uchar(four[2])) << 16
                      | quint32(uchar(four[3])) << 24);
    }

    QList<CaptureLists::VideoDevice> videoDevices() const override { return videos; }
    QList<CaptureLists::AudioDevice> audioDevices() const override { return audios; }
    QList<CaptureLists::Card> cards() const override { return cardList; }
    void detectCardFormat(const QString &card, QString &colour, qint32 &modeCode) const override
    {
        ++detections;
        if (card != cardList.value(0).name)
            return;
        colour = detectedColour;
        modeCode = detectedCode;
    }
    qint32 configureDevice(const QString &name, QWidget *) const override
    {
        configured = name;
        return -1;
    }

    QList<CaptureLists::VideoDevice> videos;
    QList<CaptureLists::AudioDevice> audios;
    QList<CaptureLists::Card> cardList;
    QString detectedColour = QStringLiteral("uyvy422");
    qint32 detectedCode = code("Hp25");
    mutable int detections = 0;
    mutable QString configured;
};

// The visible texts of the next message box, which is then confirmed.
inline OvDialogAutoAnswer::Answer noteTexts(QStringList *texts)
{
    return [texts](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                texts->append(label->text());
        OvDialogAutoAnswer::click(box, QStringLiteral("确认"));
    };
}

} // namespace CreationTest
