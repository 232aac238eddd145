// The bus messages of the program editing area. Each payload is read with
// its type; a message whose payload has another type is logged and left
// alone, never thrown on.
#include "ui/programeditor/OvProgramEditWidget.h"

#include "ui/programeditor/OvProgramEditWidgetUi.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "menus/OvMenuManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "smallwidgets/OvRecordMark.h"
#include "ui/mainwindow/OvSlider.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLoggingCategory>
#include <QStackedWidget>

#include <tuple>

Q_LOGGING_CATEGORY(lcProgramEditor, "orvane.programeditor")

namespace {

// MsgShowOutput (1204) comes from the output manager as it makes or loads an
// output or screen (OvMonitorManager::itemShownMessage), whichever path asked.
enum PanelMessage {
    MsgMenuCommand = 1006, MsgVolume = 1011, MsgMute = 1012, MsgOutputsRefreshing = 1019, MsgOutputsRefreshed = 1020,
    MsgSettingsChanged = 1102, MsgLock = 1106, MsgWorkMode = 1107, MsgW6Mode = 1108, MsgProjectOpened = 1158,
    MsgProjectClosing = 1160, MsgOutputChanged = 1203, MsgShowOutput = OvMonitorManager::itemShownMessage,
    MsgScreenOrder = 1205,
    MsgScreenPlace = 1206, MsgProgramLeft = 1252, MsgFileShown = 1259, MsgFileRemoved = 1261,
    MsgLayerContent = 1262, MsgLibraryCurrent = 1275, MsgReplaceMedia = 1282, MsgMenuAt = 1284,
    MsgFileOrder = 1287, MsgCurrentFile = 1290, MsgRecording = 1632, MsgComposition = 1633, MsgKvKeys = 1707,
    MsgStageCreated = 2101, MsgStageRemoved = 2102, MsgCurrentStage = 2106, MsgBlackBegin = 2109,
    MsgBlackEnd = 2110, MsgCurrentCanvas = 2113, MsgStagePlayState = 2114
};
constexpr int messageCurrentFile = 1004;
constexpr int messageEditForbidden = 1286;

void wrongPayload(int id)
{
    qCWarning(lcProgramEditor, "bus message %d carries a payload of another type; ignored", id);
}

// The value of a message sent as a value.
template <class T>
const T *valueOf(QEvent *event)
{
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    const T *value = message ? message->valueAs<T>() : nullptr;
    if (!value)
        wrongPayload(int(event->type()));
    return value;
}

// A pointer sent either as a value of type T* or as a bus pointer.
template <class T>
T *pointerOf(QEvent *event, bool quiet = false)
{
    if (const auto *message = dynamic_cast<OvAnyDataEvent *>(event)) {
        if (T *const *value = message->valueAs<T *>())
            return *value;
    } else if (const auto *message = dynamic_cast<OvDataEvent *>(event)) {
        return static_cast<T *>(message->data());
    }
    if (!quiet)
        wrongPayload(int(event->type()));
    return nullptr;
}

QObject *senderOf(QEvent *event)
{
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    return message ? message->sender() : nullptr;
}

bool messageSetting(const char *key)
{
    return OvConfiger::instance()->getConfigBool(QString::fromLatin1(key));
}

// The moved file and its new index among its program's files (-1 when the
// message does not tell it).
std::pair<OvProgramFileItem *, int> orderedFile(QEvent *event)
{
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    if (message) {
        using Move = std::tuple<OvProgramFileItem *, int, int>;
        if (const Move *move = message->valueAs<Move>())
            return {std::get<0>(*move), std::get<2>(*move)};
        if (OvProgramFileItem *const *file = message->valueAs<OvProgramFileItem *>())
            return {*file, -1};
    }
    wrongPayload(int(event->type()));
    return {nullptr, -1};
}

// A media item sent as itself, as a media node or as a Qt object.
OvMediaItemBase *mediaOf(QEvent *event)
{
    if (const auto *message = dynamic_cast<OvAnyDataEvent *>(event)) {
        if (OvMediaItemBase *const *item = message->valueAs<OvMediaItemBase *>())
            return *item;
        if (OvMediaNode *const *node = message->valueAs<OvMediaNode *>())
            return dynamic_cast<OvMediaItemBase *>(*node);
        if (QObject *const *object = message->valueAs<QObject *>())
            return qobject_cast<OvMediaItemBase *>(*object);
    }
    wrongPayload(int(event->type()));
    return nullptr;
}

} // namespace

void OvProgramEditWidget::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (!subscribedMessages().contains(id)) {
        QWidget::customEvent(event);
        return;
    }
    event->accept();
    OvRenderEditWidget *editor = renderEditWidget();
    switch (id) {
    case MsgStageCreated:
        adoptStage(pointerOf<OvStageItem>(event));
        break;
    case MsgStageRemoved:
        dropStage(pointerOf<OvStageItem>(event));
        break;
    case MsgCurrentStage:
        if (OvStageManager *stages = Instance<OvStageManager>::existing())
            if (stages->currentStage() != m_currentStage)
                changeStage(stages->currentStage());
        break;
    case MsgWorkMode:
        if (const bool *real = valueOf<bool>(event)) {
            // The switch made the mode's stage current before it told.
            if (OvStageManager *stages = Instance<OvStageManager>::existing())
                changeStage(stages->currentStage());
            {
                const QSignalBlocker blocker(m_ui->projectModeGroup);
                (*real ? m_ui->realModeButton : m_ui->preModeButton)->setChecked(true);
            }
            switchWorkMode(*real);
        }
        break;
    case MsgBlackBegin:
        if (const bool *black = valueOf<bool>(event))
            applyBlackState(*black);
        break;
    case MsgBlackEnd:
        if (const bool *black = valueOf<bool>(event)) {
            updateRenderWindowEnabled();
            const QSignalBlocker blocker(m_ui->pBtnBlack);
            m_ui->pBtnBlack->setChecked(*black);
        }
        break;
    case MsgSettingsChanged:
        if (const QStringList *keys = valueOf<QStringList>(event)) {
            if (keys->contains(QStringLiteral("BlackForbidEdit"))) {
                if (editor)
                    m_ui->renderStack->setCurrentWidget(editor);
                const bool barred = messageSetting("RT_BlackOutput") && messageSetting("BlackForbidEdit") && messageSetting("RealMode");
                OvMsgEngine::instance()->sendMessage(messageEditForbidden, barred, false);
            }
            if (keys->contains(QStringLiteral("OutputTop")))
                updateRenderWindowEnabled();
        }
        break;
    case MsgLock:
        m_locked = messageSetting("RT_Locked");
        if (m_locked)
            m_currentRect = nullptr;
        applyLock();
        break;
    case MsgW6Mode: {
        const QSignalBlocker blocker(m_ui->J4W6Group);
        const bool w6 = messageSetting("W6Mode");
        m_ui->btn_W6->setChecked(w6);
        m_ui->btn_J4->setChecked(!w6);
        break;
    }
    case MsgVolume: {
        const QSignalBlocker blocker(m_ui->volumSlider);
        m_ui->volumSlider->setValue(OvConfiger::instance()->getConfigInt(QStringLiteral("Volume")));
        break;
    }
    case MsgMute: {
        const QSignalBlocker blocker(m_ui->btnVolumCtrl);
        m_ui->btnVolumCtrl->setChecked(messageSetting("Mute"));
        break;
    }
    case MsgStagePlayState: {
        QObject *sender = senderOf(event);
        const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
        const bool fromCurrent = m_currentStage
                                 && (sender == static_cast<QObject *>(m_currentStage)
                                     || (message && message->senderGuid() == m_currentStage->guid()));
        if (fromCurrent)
            updatePlayCtrl();
        break;
    }
    case MsgFileShown:
        if (OvProgramFileItem *file = pointerOf<OvProgramFileItem>(event))
            showProgramFile(file);
        break;
    case MsgFileRemoved:
        removeProgramFile(pointerOf<OvProgramFileItem>(event));
        break;
    case MsgFileOrder:
    {
        const auto moved = orderedFile(event);
        restackProgramFile(moved.first, moved.second);
        break;
    }
    case MsgCurrentFile:
        selectCurrentFile(pointerOf<OvProgramFileItem>(event));
        break;
    case MsgLayerContent: {
        // Sent with the layer, or with the program the layer belongs to.
        OvProgramItem *program = pointerOf<OvProgramItem>(event, true);
        if (!program)
            if (OvProgramLayerItem *layer = pointerOf<OvProgramLayerItem>(event, true))
                program = layer->program();
        if (program && OvSafeObjectRegistry::instance()->isAlive(program))
            updateHasFileFlg(program->performStage());
        break;
    }
    case MsgLibraryCurrent:
        if (editor) {
            editor->clearSelection();
            editor->setCurrentRect(nullptr);
        }
        break;
    case MsgProgramLeft: {
        OvProgramItem *program = pointerOf<OvProgramItem>(event);
        OvProgramManager *programs = OvProgramManager::instance();
        OvProgramItem *current = programs ? programs->currentCanvasProgram() : nullptr;
        if (!current || current == program)
            m_currentRect = nullptr;
        break;
    }
    case MsgProjectOpened:
        showOutputsOnCanvas();
        updateAddOutputHint();
        m_currentRect = editor ? editor->currentRect() : nullptr;
        OvMsgEngine::instance()->sendMessage(messageCurrentFile, static_cast<OvProgramFileItem *>(nullptr), false);
        break;
    case MsgProjectClosing:
        projectClosing();
        updateAddOutputHint();
        break;
    case MsgReplaceMedia:
        replaceFromLibrary(mediaOf(event));
        break;
    case MsgMenuAt:
        if (const QString *at = valueOf<QString>(event))
            showShortMenuAt(*at);
        break;
    case MsgMenuCommand:
        if (const int *command = valueOf<int>(event))
            menuFunc(*command);
        break;
    case MsgOutputsRefreshing:
        if (editor)
            editor->setViewVisible(isVisible());
        break;
    case MsgOutputsRefreshed:
        showOutputsOnCanvas();
        labelScreenRects();
        updateRenderWindowEnabled();
        break;
    case MsgOutputChanged:
        if (m_currentStage)
            onMonitorPropertyChanged(pointerOf<OvMonitorItem>(event));
        break;
    case MsgShowOutput: {
        OvMonitorItem *output = pointerOf<OvMonitorItem>(event);
        if (output && OvSafeObjectRegistry::instance()->isAlive(output))
            addMonitorToCanvas(output);
        break;
    }
    case MsgScreenOrder:
        onScreenLayerChanged();
        break;
    case MsgScreenPlace:
        if (const int *place = valueOf<int>(event))
            restackScreen(senderOf(event), *place);
        break;
    case MsgRecording: {
        const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
        using Record = std::pair<int, bool>;
        const Record *record = message ? message->valueAs<Record>() : nullptr;
        if (record)
            placeRecordMark(record->second, record->first);
        else
            wrongPayload(id);
        break;
    }
    case MsgComposition:
        if (const bool *on = valueOf<bool>(event)) {
            m_compositionLabel->setGeometry(12, height() - 35, 120, 30);
            m_compositionLabel->setVisible(*on);
        }
        break;
    case MsgKvKeys:
        updateKVShortCutBtnStatus();
        break;
    case MsgCurrentCanvas:
    default:
        break;
    }
}

void OvProgramEditWidget::placeRecordMark(bool on, int mode)
{
    delete m_recordMark;
    if (!on)
        return;
    m_recordMark = new OvRecordMark(mode == 0, this);
    m_recordMark->setObjectName(QStringLiteral("recordMark"));
    m_recordMark->setGeometry(width() - 102, 42, 54, 22);
    m_recordMark->show();
}

// The short canvas menu at "x,y" (global coordinates); other texts are
// logged and left alone.
void OvProgramEditWidget::showShortMenuAt(const QString &at)
{
    const QStringList parts = at.split(QLatin1Char(','));
    bool xOk = false, yOk = false;
    const int x = parts.value(0).trimmed().toInt(&xOk);
    const int y = parts.value(1).trimmed().toInt(&yOk);
    if (parts.size() != 2 || !xOk || !yOk) {
        qCWarning(lcProgramEditor, "a menu request at \"%s\" names no point; ignored", qPrintable(at));
        return;
    }
    OvDynamicMenu *menu = OvMenuManager::instance()->createStageItemMenu([this](int id) { return menuEnabled(id); },
                                                                         [this](int id) { return menuVisibled(id); },
                                                                         [this](int id) { return menuChecked(id); },
                                                                         [this](int id) { menuFunc(id); });
    menu->execAt(QPoint(x, y));
    delete menu;
}
