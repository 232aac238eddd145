#include "ui/settings/OvGlobalSetDecodeSet.h"

#include "ui/settings/OvSettingsForm.h"
#include "ui/settings/OvStationQuestion.h"

#include "media/OvVideoPlayerLoader.h"
#include "stage/OvRenderEngineDefault.h"
#include "stage/OvVideoPlayerBinding.h"

#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

using namespace OvSettingsForm;

namespace {
constexpr int adapterInfoRequest = 10020;

QComboBox *combo(QWidget *parent, const char *name, int width = 160)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedWidth(width);
    return box;
}

void selectIndex(QComboBox *box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// The key only when the combo holds a choice.
void putIndexIfChanged(QVariantMap &out, const QVariantMap &loaded, const QString &key, int index)
{
    if (index >= 0)
        putIfChanged(out, loaded, key, index);
}
}

OvGlobalSetDecodeSet::OvGlobalSetDecodeSet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvGlobalSetDecodeSet"));
    resize(721, 474);
    buildForm();
    groupBox_2->hide();
}

QStringList OvGlobalSetDecodeSet::antiAliasItems(int antiAliasMax)
{
    QStringList items;
    if (antiAliasMax < 1)
        return items;
    const int top = int(std::floor(std::log2(double(antiAliasMax))));
    for (int power = 0; power <= top && power < 31; ++power)
        items << QString::number(1 << power);
    return items;
}

QList<QPair<QString, int>> OvGlobalSetDecodeSet::renderEngines()
{
    return {{tr("软件渲染"), OvRenderEngineDefault::kSoftwareDevice}, {QStringLiteral("OpenGL"), OvRenderEngineDefault::kGlPaint}};
}

void OvGlobalSetDecodeSet::buildForm()
{
    auto *page = new QVBoxLayout(this);
    QGroupBox *adapters = group(page, this, "groupBox_3", tr("显示适配器"));
    cmbAdapter = combo(adapters, "cmbAdapter", 362);
    row(static_cast<QVBoxLayout *>(adapters->layout()), adapters,
        {label(adapters, tr("适配器名"), 90), cmbAdapter, greyNote(adapters, tr("修改后请重启软件"))});

    QGroupBox *decode = group(page, this, "groupBox", tr("解码设置"));
    auto *rows = static_cast<QVBoxLayout *>(decode->layout());
    cmbRenderEngine = combo(decode, "cmbRenderEngine");
    for (const auto &engine : renderEngines())
        cmbRenderEngine->addItem(engine.first, engine.second);
    row(rows, decode, {label(decode, tr("渲染引擎:"), 90), cmbRenderEngine}, "frame_Render");
    cmbAntiAliasing = combo(decode, "cmbAntiAliasing");
    row(rows, decode, {label(decode, tr("抗锯齿:"), 90), cmbAntiAliasing});
    rBtn_FixedFPS = radioButton(decode, "rBtn_FixedFPS", tr("固定帧率"));
    spin_FixedFPS = new QSpinBox(decode);
    spin_FixedFPS->setObjectName(QStringLiteral("spin_FixedFPS"));
    spin_FixedFPS->setRange(10, 60);
    row(rows, decode, {label(decode, tr("帧率:"), 90), rBtn_FixedFPS, spin_FixedFPS});
    rBtn_SyncFPS = radioButton(decode, "rBtn_SyncFPS", tr("同步显卡帧率:"));
    cmb_SyncFPS = combo(decode, "cmb_SyncFPS", 100);
    row(rows, decode, {label(decode, QString(), 90), rBtn_SyncFPS, cmb_SyncFPS});
    buttonGroup_FPS = new QButtonGroup(this);
    buttonGroup_FPS->setObjectName(QStringLiteral("buttonGroup_FPS"));
    buttonGroup_FPS->addButton(rBtn_FixedFPS);
    buttonGroup_FPS->addButton(rBtn_SyncFPS);
    buttonGroup_FPS->setExclusive(true);
    rBtn_FixedFPS->setChecked(true);
    cmbYUV = combo(decode, "cmbYUV");
    row(rows, decode, {label(decode, tr("YUV模式:"), 90), cmbYUV});
    chkEnableHWDecode = checkButton(decode, "chkEnableHWDecode", tr("开启硬解"));
    row(rows, decode, {chkEnableHWDecode, greyNote(decode, tr("修改仅对新加载文件生效"))});
    chkEnableLostFrame = checkButton(decode, "chkEnableLostFrame", tr("性能不足时允许丢帧"));
    chkAdapteFileFPS = checkButton(decode, "chkAdapteFileFPS", tr("自适应文件帧率(降低GPU性能开销)"));
    rows->addWidget(chkEnableLostFrame, 0, Qt::AlignLeft);
    rows->addWidget(chkAdapteFileFPS, 0, Qt::AlignLeft);
    chkRenderOptimize = checkButton(decode, "chkRenderOptimize", tr("渲染到中间纹理(解决部分情况下输出闪烁问题)"));
    frame_opt = static_cast<QFrame *>(row(rows, decode, {chkRenderOptimize}, "frame_opt")->parentWidget());

    groupBox_2 = group(page, this, "groupBox_2", tr("编码设置"));
    lineEdit_putStreamAddress = new QLineEdit(groupBox_2);
    lineEdit_putStreamAddress->setObjectName(QStringLiteral("lineEdit_putStreamAddress"));
    row(static_cast<QVBoxLayout *>(groupBox_2->layout()), groupBox_2,
        {label(groupBox_2, tr("推流地址"), 90), lineEdit_putStreamAddress});
    page->addStretch();
}

DecodeInfo OvGlobalSetDecodeSet::localInfo()
{
    auto *binding = dynamic_cast<OvVideoPlayerBinding *>(OvVideoPlayerLoader::instance());
    const DecodeInfo *info = binding ? binding->loadAdapterInfo() : nullptr;
    return info ? *info : DecodeInfo();
}

DecodeInfo OvGlobalSetDecodeSet::remoteInfo() const
{
    DecodeInfo::registerMetaType();
    const QVariant answer = OvStationQuestion::ask(m_nodeName, adapterInfoRequest);
    if (answer.userType() == qMetaTypeId<DecodeInfo>())
        return answer.value<DecodeInfo>();
    return DecodeInfo();
}

void OvGlobalSetDecodeSet::loadParam(const QVariantMap &settings, int role, bool isLocal, const QString &nodeName)
{
    m_settings = settings;
    m_role = role;
    m_isLocal = isLocal;
    m_nodeName = nodeName;
    const auto value = [&settings](const char *key) { return plain(settings.value(QLatin1String(key))); };
    chkEnableHWDecode->setChecked(value("HWDecode").toBool());
    (value("FPSFixed").toBool() ? rBtn_FixedFPS : rBtn_SyncFPS)->setChecked(true);
    spin_FixedFPS->setValue(value("FPS").toInt());
    cmb_SyncFPS->clear();
    cmb_SyncFPS->addItems({tr("自动"), QStringLiteral("30"), QStringLiteral("59.94"), QStringLiteral("60")});
    selectIndex(cmb_SyncFPS, value("SyncFPS").toInt());
    chkEnableLostFrame->setChecked(value("DropFrames").toBool());
    lineEdit_putStreamAddress->setText(value("PushStreamAddress").toString());
    chkRenderOptimize->setChecked(value("RenderToCenterVein").toBool());
    chkAdapteFileFPS->setChecked(value("AdapteFileFPS").toBool());
    cmbYUV->clear();
    cmbYUV->addItems({QStringLiteral("YUV-1"), QStringLiteral("YUV-2")});
    selectIndex(cmbYUV, value("YUV").toInt());
    m_info = isLocal ? localInfo() : remoteInfo();
    fillAdapterLists();
    cmbRenderEngine->setCurrentIndex(cmbRenderEngine->findData(value("RenderEngine").toInt()));
    frame_opt->hide();
    if (!isLocal) {
        // The receiving station takes no adapter from a peer: it is chosen
        // where the cards are.
        cmbAdapter->setEnabled(false);
        cmbAdapter->setToolTip(tr("显卡只能在该设备上选择"));
    }
}

void OvGlobalSetDecodeSet::fillAdapterLists()
{
    cmbAntiAliasing->clear();
    cmbAntiAliasing->addItems(antiAliasItems(m_info.antiAliasMax));
    const int stored = plain(m_settings.value(QStringLiteral("AntiAliasingLevel"))).toInt();
    // A stored count the adapter does not offer leaves the list without a
    // choice, so the stored one stays.
    cmbAntiAliasing->setCurrentIndex(cmbAntiAliasing->findText(QString::number(stored)));
    cmbAdapter->clear();
    for (int i = 0; i < m_info.adapterCount; ++i)
        cmbAdapter->addItem(m_info.adapterNames.value(i));
    selectIndex(cmbAdapter, m_info.adapterIndex);
}

void OvGlobalSetDecodeSet::getParam(QVariantMap &settings)
{
    putIfChanged(settings, m_settings, QStringLiteral("HWDecode"), chkEnableHWDecode->isChecked());
    putIfChanged(settings, m_settings, QStringLiteral("FPSFixed"), rBtn_FixedFPS->isChecked());
    if (rBtn_FixedFPS->isChecked())
        putIfChanged(settings, m_settings, QStringLiteral("FPS"), spin_FixedFPS->value());
    if (rBtn_SyncFPS->isChecked())
        putIndexIfChanged(settings, m_settings, QStringLiteral("SyncFPS"), cmb_SyncFPS->currentIndex());
    putIndexIfChanged(settings, m_settings, QStringLiteral("YUV"), cmbYUV->currentIndex());
    putIfChanged(settings, m_settings, QStringLiteral("DropFrames"), chkEnableLostFrame->isChecked());
    if (cmbAntiAliasing->currentIndex() >= 0)
        putIfChanged(settings, m_settings, QStringLiteral("AntiAliasingLevel"), cmbAntiAliasing->currentText().toInt());
    putIfChanged(settings, m_settings, QStringLiteral("PushStreamAddress"), lineEdit_putStreamAddress->text());
    if (cmbAdapter->isEnabled())
        putIndexIfChanged(settings, m_settings, QStringLiteral("Adapter"), cmbAdapter->currentIndex());
    if (cmbRenderEngine->currentIndex() >= 0)
        putIfChanged(settings, m_settings, QStringLiteral("RenderEngine"), cmbRenderEngine->currentData().toInt());
    putIfChanged(settings, m_settings, QStringLiteral("RenderToCenterVein"), chkRenderOptimize->isChecked());
    putIfChanged(settings, m_settings, QStringLiteral("AdapteFileFPS"), chkAdapteFileFPS->isChecked());
}
