// The capture device page's record in and out: the edit record chooses the
// item's device and formats, the result names the chosen sources and their
// open options.
#include "features/creation/OvAddCaptureMediaDlg.h"

#include "features/creation/OvCaptureOptionText.h"

#include "dialogs/OvTipDlg.h"

#include <QComboBox>
#include <QLineEdit>

namespace CaptureResultHelpers {

const QString kSeparator = QStringLiteral("***");

QString normalSource(const QString &id, const QString &label)
{
    return QStringLiteral("Normal") + kSeparator + id + kSeparator + label;
}

QString cardSource(const QString &name)
{
    return QStringLiteral("BlackMagic") + kSeparator + name + kSeparator;
}

QString orEmptyForDefault(const QString &text)
{
    return text == OvAddCaptureMediaDlg::defaultText() ? QString() : text;
}

template <class Entry, class Key>
int firstIndex(const QList<Entry> &entries, const QString &wanted, Key key)
{
    for (int i = 0; i < entries.size(); ++i)
        if (key(entries.at(i)) == wanted)
            return i;
    return -1;
}

} // namespace CaptureResultHelpers

using namespace CaptureResultHelpers;

void OvAddCaptureMediaDlg::setParam(void *param)
{
    if (param)
        setEditRecord(CaptureMediaEditParam::fromRecord(*static_cast<QVariantList *>(param)));
}

void OvAddCaptureMediaDlg::setEditRecord(const CaptureMediaEditParam &record)
{
    int device = -1;
    int audio = -1;
    const auto byDisplayName = [](const auto &entry) { return entry.displayName; };
    const auto byName = [](const CaptureLists::Card &card) { return card.name; };
    if (record.kind() == QLatin1String("Normal")) {
        device = firstIndex(m_videos, record.videoId(), byDisplayName);
        audio = firstIndex(m_audios, record.audioId(), byDisplayName);
    } else if (record.kind() == QLatin1String("BlackMagic")) {
        const int card = firstIndex(m_cards, record.videoId(), byName);
        device = card < 0 ? -1 : int(m_videos.size()) + card;
        audio = firstIndex(m_cards, record.audioId(), byName);
    }
    if (record.mode != CaptureMediaEditParam::editMode)
        return;
    if (device < cmbDevice->count())
        cmbDevice->setCurrentIndex(device);
    cmbDevice->setEnabled(false);
    editName->setText(record.name);
    const QStringList parts = record.settingsParts();
    if (!parts.isEmpty()) {
        const QList<QComboBox *> boxes{cmbInput, cmbColor, cmbResolusion, cmbFPS};
        for (int i = 0; i < boxes.size(); ++i)
            boxes.at(i)->setCurrentText(parts.at(i));
    }
    setAudioForEdit(record, audio);
}

void OvAddCaptureMediaDlg::setAudioForEdit(const CaptureMediaEditParam &record, int audioIndex)
{
    // A card's sound comes from the card itself; the index is then a card's.
    if (record.kind() == QLatin1String("BlackMagic")) {
        cmbAudio->setCurrentText(audioIndex >= 0 && currentCard() ? cmbDevice->currentText() : noneText());
        return;
    }
    const bool found = audioIndex >= 0 && audioIndex < m_audios.size();
    cmbAudio->setCurrentText(found ? m_audios.at(audioIndex).friendlyName : noneText());
}

bool OvAddCaptureMediaDlg::hasCurrentDevice() const
{
    const int index = cmbDevice->currentIndex();
    return index >= 0 && index < m_videos.size() + m_cards.size();
}

QStringList OvAddCaptureMediaDlg::chosenNames() const
{
    QStringList names;
    const int index = cmbDevice->currentIndex();
    if (const CaptureLists::Card *card = currentCard()) {
        names << card->name;
    } else if (index >= 0 && index < m_videos.size()) {
        names << m_videos.at(index).displayName << m_videos.at(index).friendlyName;
        const int audio = cmbAudio->currentIndex() - 1;
        if (audio >= 0 && audio < m_audios.size())
            names << m_audios.at(audio).displayName << m_audios.at(audio).friendlyName;
    }
    return names;
}

// Nothing may be built from a device that is not there, and a name holding
// the source text's separator would read back as other parts.
bool OvAddCaptureMediaDlg::onOk()
{
    if (!hasCurrentDevice()) {
        OvTipDlg::warning(this, tr("采集卡设备"), tr("该采集设备未连接，无法修改！"), OvFrameDialog::Ok,
                          OvFrameDialog::Ok);
        return false;
    }
    for (const QString &name : chosenNames()) {
        if (name.contains(kSeparator)) {
            OvTipDlg::warning(this, tr("采集卡设备"), tr("设备名称“%1”含有“***”，无法添加！").arg(name),
                              OvFrameDialog::Ok, OvFrameDialog::Ok);
            return false;
        }
    }
    return true;
}

void OvAddCaptureMediaDlg::getParam(void *result)
{
    if (result && hasCurrentDevice())
        *static_cast<QStringList *>(result) = this->result().texts();
}

CaptureMediaParam OvAddCaptureMediaDlg::result()
{
    CaptureMediaParam param;
    const int index = cmbDevice->currentIndex();
    if (const CaptureLists::Card *card = currentCard())
        param = cardResult(*card);
    else if (index >= 0 && index < m_videos.size())
        param = deviceResult(m_videos.at(index));
    else
        return param;
    param.name = editName->text().trimmed().isEmpty() ? cmbDevice->currentText() : editName->text();
    param.settings = settingsText();
    return param;
}

CaptureMediaParam OvAddCaptureMediaDlg::deviceResult(const CaptureLists::VideoDevice &device) const
{
    CaptureMediaParam param;
    param.options = OvCaptureOptionText::joined({{QStringLiteral("video_size"), orEmptyForDefault(cmbResolusion->currentText())},
                                                 {QStringLiteral("pixel_format"), QString()},
                                                 {QStringLiteral("framerate"), orEmptyForDefault(cmbFPS->currentText())}});
    param.videoDevice = normalSource(device.displayName, device.friendlyName);
    const int audio = cmbAudio->currentIndex() - 1;
    param.audioDevice = audio >= 0 && audio < m_audios.size()
                            ? normalSource(m_audios.at(audio).displayName, m_audios.at(audio).friendlyName)
                            : QStringLiteral("NULL");
    return param;
}

CaptureMediaParam OvAddCaptureMediaDlg::cardResult(const CaptureLists::Card &card) const
{
    CaptureMediaParam param;
    param.audioDevice = cmbAudio->currentText() == noneText() ? QStringLiteral("NULL") : cardSource(card.name);
    param.videoDevice = cardSource(card.name);
    qint32 code = 0;
    QString colour = cmbColor->currentText();
    if (cmbResolusion->currentIndex() != 0 || cmbFPS->currentIndex() != 0) {
        for (const CaptureLists::CardMode &mode : card.modes) {
            if (mode.resolution == cmbResolusion->currentText() && mode.frameRate == cmbFPS->currentText()) {
                code = mode.modeCode;
                break;
            }
        }
    } else {
        OvCaptureSourceLists::instance()->detectCardFormat(card.name, colour, code);
    }
    if (cmbColor->currentIndex() != 0)
        colour = cmbColor->currentText();
    const QString codeText = code < 0 ? QStringLiteral("unKnown") : CaptureLists::fourccText(quint32(code));
    param.options = OvCaptureOptionText::joined({{QStringLiteral("format_code"), codeText},
                                                 {QStringLiteral("video_input"), cmbInput->currentText()},
                                                 {QStringLiteral("raw_format"), colour}});
    return param;
}

QString OvAddCaptureMediaDlg::settingsText() const
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(cmbInput->currentText(), cmbColor->currentText(), cmbResolusion->currentText(), cmbFPS->currentText());
}
