#pragma once
// One sound-card row of the audio page: its label, the output device
// ("无", "默认" when the system has a default output, then every device)
// and the channel count ("默认", 2, 4, 6, 8), with a delete button that
// rows beyond the first would show.
#include <QStringList>
#include <QWidget>

namespace OvUILIB {
class OvToolButton;
}
class QComboBox;
class QLabel;

class OvSoundCardWidget : public QWidget
{
    Q_OBJECT
public:
    OvSoundCardWidget(const QStringList &cardNames, int card, int channels, QWidget *parent = nullptr);

    // The device index of the choice: -100 none, -1 the default output,
    // else the device's position.
    int card() const;
    QString cardText() const;
    // -1 for the device's own layout.
    int channels() const;
    void setName(const QString &text);
    void setDelVisible(bool visible);

    QComboBox *cardList() const { return cbSoundCard; }
    QComboBox *channelList() const { return cbSoundChannel; }

signals:
    void btnDelClicked();
    void soundCardChanged();

private slots:
    void cbSoundCardChanged(int index);

private:
    void selectCard(int card);
    void selectChannels(int channels);

    bool m_hasDefault = false;
    QLabel *label_name = nullptr;
    QComboBox *cbSoundCard = nullptr;
    QComboBox *cbSoundChannel = nullptr;
    OvUILIB::OvToolButton *btnDel = nullptr;
};
