#include "ui/settings/OvDisplaySettingDlg.h"

#include "ui/settings/OvDisplayProgramSet.h"
#include "ui/settings/OvGlobalAudioSet.h"
#include "ui/settings/OvSettingsForm.h"
#include "ui/settings/OvSettingsKeyTable.h"

#include "shell/OvShellStyleSheets.h"
#include "shell/OvShortCutHandler.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvUserOperations.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "ovconfig/OvConfiger.h"

#include <QKeySequence>
#include <QListWidget>
#include <QStackedWidget>
#include <QTimer>

namespace {
const QString outputTopKey = QStringLiteral("OutputTop");
constexpr int shortcutDelayMs = 50;
}

OvDisplaySettingDlg::OvDisplaySettingDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvDisplaySettingDlg"));
    resize(851, 511);
    OvSettingsForm::pageListForm(this, 16, &listWidget, &stackedWidget);
    applyStyleSheet(4, this);
    listWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    listWidget->setFocusPolicy(Qt::StrongFocus);
    listWidget->setFrameShape(QFrame::NoFrame);
    listWidget->setAutoScroll(true);
    listWidget->setAutoScrollMargin(16);
    listWidget->addItems({tr("程序设置"), tr("音频设置")});
    stackedWidget->insertWidget(ProgramPage, m_program = new OvDisplayProgramSet(stackedWidget));
    stackedWidget->insertWidget(AudioPage, m_audio = new OvGlobalAudioSet(stackedWidget));
    stackedWidget->setCurrentIndex(ProgramPage);
    listWidget->setCurrentRow(ProgramPage);
    connect(listWidget, &QListWidget::itemSelectionChanged, this, [this] {
        const int row = listWidget->currentRow();
        stackedWidget->setCurrentIndex(row < 0 ? 0 : row);
    });
    bindSetting();
}

OvDisplaySettingDlg::~OvDisplaySettingDlg() = default;

void OvDisplaySettingDlg::bindSetting()
{
    OvConfiger *store = OvConfiger::instance();
    for (const QString &key : store->getLocalConfigKey())
        m_settings.insert(key, OvSettingsForm::plain(store->value(key)));
    m_audio->loadParam(m_settings, 0, true, QString());
}

void OvDisplaySettingDlg::getParam(void *result)
{
    auto &settings = *static_cast<QVariantMap *>(result);
    m_program->getParam(settings);
    m_audio->getParam(settings);
}

bool OvDisplaySettingDlg::onOk()
{
    if (!m_program->displayName().isEmpty())
        return true;
    // The name tells the stations apart: a station keeps one.
    setCurPage(ProgramPage);
    OvTipDlg::warning(this, tr("错误"), tr("设备名称不能为空"), OvFrameDialog::Ok);
    return false;
}

void OvDisplaySettingDlg::setCurPage(E_DisPlay_PAGE page)
{
    listWidget->setCurrentRow(page);
}

void OvDisplaySettingDlg::showEvent(QShowEvent *event)
{
    OvDialogContentBase::showEvent(event);
    QTimer::singleShot(shortcutDelayMs, this, &OvDisplaySettingDlg::registerShortcuts);
}

void OvDisplaySettingDlg::registerShortcuts()
{
    // One handler for the frame: a second one with the same key would make
    // the key ambiguous, so that neither fires.
    if (m_shortcuts)
        return;
    m_shortcuts = OvShortCutManager::instance()->handlerFor(window());
    if (m_shortcuts)
        m_shortcuts->addShortcut(QStringLiteral("Alt+9"), QKeySequence(Qt::ALT | Qt::Key_9), [this] { toggleOutputTop(); });
}

void OvDisplaySettingDlg::toggleOutputTop()
{
    OvConfiger *store = OvConfiger::instance();
    const bool top = !store->getConfigBool(outputTopKey);
    store->setConfigValue(outputTopKey, top);
    if (OvUserOperations::isInstalled())
        OvUserOperations::shared()->applySysSetting({{outputTopKey, top}});
}

bool OvDisplaySettingDlg::showModal(QWidget *parent, E_DisPlay_PAGE page)
{
    OvSettingsKeyTable::registerIn(OvConfiger::instance());
    auto *body = new OvDisplaySettingDlg;
    body->setCurPage(page);
    // Framed around the body itself, so that Ok asks the body first.
    OvFrameDialog dialog(tr("系统设置"), body, OvFrameDialog::Ok | OvFrameDialog::Cancel, parent);
    dialog.setDefaultButton(OvFrameDialog::Ok);
    dialog.setMargin(20, 20, 18, 15);
    dialog.setObjectName(QStringLiteral("DisplaySettingsDialog"));
    if (dialog.exec(parent) != OvFrameDialog::Ok)
        return false;
    QVariantMap changes;
    body->getParam(&changes);
    if (!changes.isEmpty() && OvUserOperations::isInstalled())
        OvUserOperations::shared()->applySysSetting(changes);
    return true;
}

extern "C" Q_DECL_EXPORT int OvShowDisplaySettings(QWidget *parent, int page)
{
    return OvDisplaySettingDlg::showModal(parent, page == OvDisplaySettingDlg::AudioPage
                                                      ? OvDisplaySettingDlg::AudioPage
                                                      : OvDisplaySettingDlg::ProgramPage)
               ? 1
               : 0;
}
