#pragma once
// The LTC input as the time-code settings page sees its audio inputs: the
// page lists, opens and closes the inputs of OvAudioIn through this list,
// and hears of inputs that come and go. The list is scanned when the page
// asks (enumerate), not when it is made: start-up probes no sound card.
#include "ui/settings/OvAudioInList.h"

#include <QPointer>

class OvAudioIn;

// No Q_OBJECT: it adds no signals, and without a meta-object of its own a
// program that links only the parsers never needs the settings pages.
class OvLtcInputList : public OvAudioInList
{
public:
    explicit OvLtcInputList(OvAudioIn *input);

    bool open(const QVariant &id) override;
    void close(const QVariant &id) override;
    bool isOpened(const QVariant &id) const override;

protected:
    QMap<int, QString> listDevices() override;
    bool openDevice(int id) override;
    void closeDevice(int id) override;

private:
    bool lists(const QVariant &id) const;

    QPointer<OvAudioIn> m_input;
};
