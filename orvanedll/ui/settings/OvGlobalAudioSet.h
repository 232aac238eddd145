#pragma once
// The audio page of the display station's settings: the program-wide audio
// mode and the output device and channel count of the first sound card.
// Ok returns "AudioMode" and "SoundCardData" only when they differ from the
// loaded map; the first record is edited in place and the others the
// station keeps come back unchanged. The page changes no device itself.
#include "programs/AudioInfoList.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class OvSoundCardWidget;
class QComboBox;
class QScrollArea;
class QVBoxLayout;

class OvGlobalAudioSet : public QWidget
{
    Q_OBJECT
public:
    explicit OvGlobalAudioSet(QWidget *parent = nullptr);

    void loadParam(const QVariantMap &settings, int role, bool isLocal, const QString &nodeName);
    void getParam(QVariantMap &settings);

    const QList<OvSoundCardWidget *> &rows() const { return m_rows; }
    // The device names the rows offer; the system's default output is
    // marked "-默认".
    static QStringList cardNames();

private:
    void buildForm();

    const QString m_defaultMark;
    const QString m_cardPrefix;
    QList<OvSoundCardWidget *> m_rows;
    std::function<void(int card, int channels)> addSoundCardRow;
    QVariantMap m_settings;
    QList<AudioInfoList::Slot> m_loadedCards;

    QComboBox *cmbAudioMode = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
};
