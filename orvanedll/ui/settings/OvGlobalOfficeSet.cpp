#include "ui/settings/OvGlobalOfficeSet.h"

#include "ui/settings/OvSettingsForm.h"

#include "features/OvStandardResolutions.h"

#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace OvSettingsForm;

namespace {
const QSize defaultSize(-1, -1);

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1*%2").arg(size.width()).arg(size.height());
}

QSpinBox *sizeSpin(QWidget *parent, const char *name, int start)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(100, 15360);
    spin->setValue(start);
    return spin;
}
}

OvGlobalOfficeSet::OvGlobalOfficeSet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvGlobalOfficeSet"));
    buildForm();
}

void OvGlobalOfficeSet::buildForm()
{
    auto *page = new QVBoxLayout(this);
    QGroupBox *box = group(page, this, "groupBox", tr("Office设置"));
    auto *rows = static_cast<QVBoxLayout *>(box->layout());
    QHBoxLayout *resolution = row(rows, box);
    resolution->addWidget(label(box, tr("PPT默认分辨率:"), 110));
    cbPPTDefaultResolution = new QComboBox(box);
    cbPPTDefaultResolution->setObjectName(QStringLiteral("cbPPTDefaultResolution"));
    cbPPTDefaultResolution->setFixedWidth(140);
    resolution->addWidget(cbPPTDefaultResolution);
    QHBoxLayout *custom = row(static_cast<QBoxLayout *>(resolution), box, "frame_custom");
    frame_custom = static_cast<QFrame *>(custom->parentWidget());
    spinBoxW = sizeSpin(frame_custom, "spinBoxW", 3840);
    spinBoxH = sizeSpin(frame_custom, "spinBoxH", 2160);
    custom->addWidget(label(frame_custom, QStringLiteral("W")));
    custom->addWidget(spinBoxW);
    custom->addWidget(label(frame_custom, QStringLiteral("H")));
    custom->addWidget(spinBoxH);
    resolution->addStretch();
    QHBoxLayout *technique = row(rows, box);
    technique->addWidget(label(box, tr("PPT动画技术:"), 110));
    cbPPTAnimationTechnology = new QComboBox(box);
    cbPPTAnimationTechnology->setObjectName(QStringLiteral("cbPPTAnimationTechnology"));
    cbPPTAnimationTechnology->setFixedWidth(140);
    technique->addWidget(cbPPTAnimationTechnology);
    QLabel *note = greyNote(box, tr("修改后需重新加载PPT才生效"));
    note->setObjectName(QStringLiteral("labelEquip"));
    technique->addWidget(note);
    technique->addStretch();
    chkPPTShowMode = checkButton(box, "chkPPTShowMode", tr("默认使用动画模式启动PPT"));
    chkKeyboardUpDownTurningPage = checkButton(box, "chkKeyboardUpDownTurningPage", tr("启用方向键翻页office文档"));
    rows->addWidget(chkPPTShowMode, 0, Qt::AlignLeft);
    rows->addWidget(chkKeyboardUpDownTurningPage, 0, Qt::AlignLeft);
    page->addStretch();
}

void OvGlobalOfficeSet::loadParam(const QVariantMap &settings, int role, bool isLocal)
{
    m_settings = settings;
    m_role = role;
    m_isLocal = isLocal;
    const auto value = [&settings](const char *key) { return plain(settings.value(QLatin1String(key))); };
    chkKeyboardUpDownTurningPage->setChecked(value("OfficeUltraTurning").toBool());
    chkPPTShowMode->setChecked(!value("PPTImageMode").toBool());
    cbPPTAnimationTechnology->clear();
    cbPPTAnimationTechnology->addItems({tr("注入模式"), tr("截屏模式")});
    const int technique = value("PPTAnimationTechnology").toInt();
    cbPPTAnimationTechnology->setCurrentIndex(technique >= 0 && technique < 2 ? technique : -1);
    {
        const QSignalBlocker quiet(cbPPTDefaultResolution);
        cbPPTDefaultResolution->clear();
        cbPPTDefaultResolution->addItem(tr("默认"));
        for (const QSize &size : standardResolutionList())
            cbPPTDefaultResolution->addItem(sizeText(size));
        cbPPTDefaultResolution->addItem(tr("自定义"));
    }
    connect(cbPPTDefaultResolution, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { frame_custom->setVisible(index == cbPPTDefaultResolution->count() - 1); },
            Qt::UniqueConnection);
    const QVariant stored = value("PPTDefaultResolution");
    selectResolution(stored.isValid() ? stored.toSize() : defaultSize);
    if (role == displayRole)
        setEnabled(false);
}

void OvGlobalOfficeSet::selectResolution(const QSize &stored)
{
    frame_custom->hide();
    if (stored == defaultSize) {
        cbPPTDefaultResolution->setCurrentIndex(0);
        return;
    }
    const int found = cbPPTDefaultResolution->findText(sizeText(stored));
    if (found > 0) {
        cbPPTDefaultResolution->setCurrentIndex(found);
        return;
    }
    cbPPTDefaultResolution->setCurrentIndex(cbPPTDefaultResolution->count() - 1);
    frame_custom->show();
    spinBoxW->setValue(stored.width());
    spinBoxH->setValue(stored.height());
}

QSize OvGlobalOfficeSet::chosenResolution() const
{
    const int index = cbPPTDefaultResolution->currentIndex();
    const QList<QSize> &sizes = standardResolutionList();
    if (index <= 0)
        return defaultSize;
    if (index > sizes.size())
        return QSize(spinBoxW->value(), spinBoxH->value());
    return sizes.at(index - 1);
}

void OvGlobalOfficeSet::getParam(QVariantMap &settings)
{
    const QVariant stored = plain(m_settings.value(QStringLiteral("PPTDefaultResolution")));
    const QSize chosen = chosenResolution();
    if ((stored.isValid() ? stored.toSize() : defaultSize) != chosen)
        settings.insert(QStringLiteral("PPTDefaultResolution"), chosen);
    if (cbPPTAnimationTechnology->currentIndex() >= 0)
        putIfChanged(settings, m_settings, QStringLiteral("PPTAnimationTechnology"),
                     cbPPTAnimationTechnology->currentIndex());
    putIfChanged(settings, m_settings, QStringLiteral("OfficeUltraTurning"), chkKeyboardUpDownTurningPage->isChecked());
    putIfChanged(settings, m_settings, QStringLiteral("PPTImageMode"), !chkPPTShowMode->isChecked());
}
