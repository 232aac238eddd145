#include "features/audio/OvAudioMixerHostCommand.h"

#include "features/audio/OvChannelTableWidget.h"
#include "programs/OvAudioMixerManager.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostModalDialog.h"
#include "shell/OvMainWindowAccess.h"
#include "shell/OvUserOperations.h"

#include "kit/OvAudioIndicator.h"
#include "kit/OvGradientColorBar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QMainWindow>
#include <QScrollArea>
#include <QTimer>

namespace AudioMixerHostSteps {

OvAudioMixerManager *mixer()
{
    return OvAudioMixerManager::shared();
}

// The program-file page on show, null while none is.
QWidget *filePage()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        for (QWidget *page : top->findChildren<QWidget *>(QStringLiteral("OvProgramFileArgPage")))
            if (page->isVisible())
                return page;
    return nullptr;
}

// Scrolls the page to the control, as its scroll bar would.
void bringIntoView(QWidget *control)
{
    for (QWidget *up = control->parentWidget(); up; up = up->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(up)) {
            area->ensureWidgetVisible(control, 20, 20);
            turnHostEventsFor(200);
            return;
        }
}

// The page's sound control, its group unfolded with the group's header
// button and scrolled into view; null when the page has none on show.
template <class Control>
Control *soundControl(const char *name)
{
    QWidget *page = filePage();
    if (!page)
        return nullptr;
    auto *fold = page->findChild<QAbstractButton *>(QStringLiteral("btn_Fold"));
    if (fold && fold->isVisible() && fold->isChecked()) {
        bringIntoView(fold);
        hostClickOn(fold);
    }
    auto *control = page->findChild<Control *>(QLatin1String(name));
    if (!control || !control->isVisible())
        return nullptr;
    bringIntoView(control);
    return control;
}

QString putSlot(const QString &argument)
{
    const int slot = argument.section(QLatin1Char('|'), 0, 0).toInt();
    const QString name = argument.section(QLatin1Char('|'), 1);
    mixer()->channelCount(0);  // the devices are read once the mixer is ready
    int device = OvAudioMixerManager::noDevice;
    const QMap<int, AudioInfoList::Device> devices = mixer()->audioDevices();
    for (auto entry = devices.cbegin(); entry != devices.cend(); ++entry)
        if (entry.key() >= 0 && entry->name == name)
            device = entry.key();
    if (device == OvAudioMixerManager::noDevice || slot < 0 || slot >= OvAudioMixerManager::maxSoundCards)
        return QStringLiteral("no device %1").arg(name);
    QList<AudioInfoList::Slot> cards = mixer()->soundCardSlots();
    // Slots between are none (the mixer's check names them so).
    while (cards.size() <= slot)
        cards << AudioInfoList::Slot();
    cards[slot] = AudioInfoList::Slot::of(device, name, OvAudioMixerManager::defaultChannels);
    const QByteArray document = QJsonDocument(OvAudioMixerManager::soundCardsToJson(cards)).toJson(QJsonDocument::Compact);
    OvUserOperations::shared()->applySysSetting({{QStringLiteral("SoundCardData"), document}});
    waitForHostState([slot, device] { return mixer()->deviceIndex(slot) == device; }, 5000);
    return QStringLiteral("slot=%1 device=%2 channels=%3")
        .arg(slot)
        .arg(mixer()->deviceIndex(slot))
        .arg(mixer()->channelCount(slot));
}

QString pickCard(const QString &argument)
{
    auto *box = soundControl<QComboBox>("cmbSoundCard");
    if (!box)
        return QStringLiteral("no sound card box on show");
    const int wanted = argument.toInt();
    // The box's list opens under the pointer; the entry is clicked there.
    const QPoint at = box->mapToGlobal(box->rect().center());
    hostClickOn(box);
    waitForHostState([] { return QApplication::activePopupWidget() != nullptr; }, 3000);
    QWidget *popup = QApplication::activePopupWidget();
    auto *list = popup ? popup->findChild<QAbstractItemView *>() : nullptr;
    if (!list || wanted < 0 || wanted >= box->count()) {
        if (popup)
            hostPressKeys(QStringLiteral("Escape"));
        return QStringLiteral("no entry %1 of %2 (box at %3,%4 %5)")
            .arg(wanted)
            .arg(box->count())
            .arg(at.x())
            .arg(at.y())
            .arg(popup ? QStringLiteral("open") : QStringLiteral("closed"));
    }
    const QModelIndex entry = list->model()->index(wanted, box->modelColumn(), box->rootModelIndex());
    hostClickAt(list->viewport()->mapToGlobal(list->visualRect(entry).center()));
    turnHostEventsFor(300);
    return QStringLiteral("card=%1").arg(box->currentIndex());
}

QString bitsText(const QBitArray &bits)
{
    QString text;
    for (int i = 0; i < bits.size(); ++i)
        text += bits.testBit(i) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

QString mapCells(const QString &argument)
{
    auto *button = soundControl<QAbstractButton>("btnSoundChannelSet");
    if (!button || !button->isEnabled())
        return QStringLiteral("no channel button on show");
    return driveHostDialog<OvChannelTableWidget>([button] { hostClickOn(button); },
                                                 [argument](OvChannelTableWidget *table) {
                                                     for (const QString &cell : argument.split(QLatin1Char(';'))) {
                                                         const int row = cell.section(QLatin1Char(','), 0, 0).toInt();
                                                         const int column = cell.section(QLatin1Char(','), 1).toInt();
                                                         const QPoint centre(column * OvChannelTableWidget::cellSide + 20,
                                                                             row * OvChannelTableWidget::cellSide + 20);
                                                         hostClickAt(table->mapToGlobal(centre));
                                                     }
                                                     const QString bits = bitsText(table->channelBits());
                                                     hostClickOn(hostFrameButton(table->window(), OvFrameDialog::Ok));
                                                     return QStringLiteral("bits=") + bits;
                                                 });
}

// The echo window's bars, in pixels of level.
QString levelBars(int timeoutMs)
{
    QList<int> pixels;
    const auto read = [&pixels] {
        pixels.clear();
        for (QWidget *top : QApplication::topLevelWidgets())
            for (auto *bar : top->findChildren<OvUILIB::OvAudioIndicator *>(QStringLiteral("echoLevelBar")))
                for (OvGradientColorBar *channel : bar->levelBars())
                    pixels << channel->levelPixels();
        return !pixels.isEmpty() && *std::max_element(pixels.cbegin(), pixels.cend()) > 0;
    };
    waitForHostState(read, timeoutMs, 100);
    QStringList texts;
    for (int value : pixels)
        texts << QString::number(value);
    return QStringLiteral("bars=") + (texts.isEmpty() ? QStringLiteral("none") : texts.join(QLatin1Char(',')));
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("slot"))
        return putSlot(argument);
    if (command == QLatin1String("card"))
        return pickCard(argument);
    if (command == QLatin1String("map"))
        return mapCells(argument);
    if (command == QLatin1String("mute")) {
        OvUserOperations::shared()->setGlobalMute(argument == QLatin1String("1"));
        turnHostEventsFor(200);
        return QStringLiteral("mute=") + argument;
    }
    if (command == QLatin1String("until"))
        return waitForHostFile(argument);
    if (command == QLatin1String("levels"))
        return levelBars(argument.toInt());
    if (command == QLatin1String("quit")) {
        if (QMainWindow *window = OvMainWindowAccess::current())
            QTimer::singleShot(0, window, [window] { window->close(); });
        return QStringLiteral("closing");
    }
    *known = false;
    return QString();
}

} // namespace AudioMixerHostSteps

extern "C" __attribute__((visibility("default"))) int OvAudioMixerHostCommand(const char *command, const char *argument,
                                                                              char *answer, int answerSize)
{
    bool known = false;
    const QString text =
        AudioMixerHostSteps::run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
