#include "features/audio/play/OvAudioPlayItemSetDlg.h"

#include "features/audio/play/OvAudioPlayChoices.h"
#include "features/audio/play/OvAudioVolumeRow.h"
#include "features/audio/play/OvCoreAudioPlayManager.h"

#include "dialogs/OvTipDlg.h"
#include "ui/mainwindow/OvSlider.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace AudioPlayItemSetParts {
bool isLowerLetter(const QString &text)
{
    return text.size() == 1 && text.at(0) >= QLatin1Char('a') && text.at(0) <= QLatin1Char('z');
}
} // namespace AudioPlayItemSetParts

OvAudioPlayItemSetDlg::OvAudioPlayItemSetDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    buildForm();
    QMetaObject::connectSlotsByName(this);
}

void OvAudioPlayItemSetDlg::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvAudioPlayItemSetDlg"));
    resize(509, 149);
    setWindowTitle(QStringLiteral("OvAudioPlayItemSetDlg"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    grid->setVerticalSpacing(15);
    grid->setColumnStretch(1, 1);
    const auto label = [this](const char *name, const QString &text) {
        auto *made = new QLabel(text, this);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    lePath = new QLineEdit(this);
    lePath->setObjectName(QStringLiteral("lePath"));
    lePath->setReadOnly(true);
    btnSelect = new QPushButton(tr("选择"), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setFixedSize(72, 22);
    btnOpen = new QPushButton(tr("打开"), this);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnOpen->setFixedSize(72, 22);
    grid->addWidget(label("label", tr("文件位置：")), 0, 0);
    grid->addWidget(lePath, 0, 1);
    grid->addItem(new QSpacerItem(6, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    grid->addWidget(btnSelect, 0, 3);
    grid->addWidget(btnOpen, 0, 4);
    leShortCut = new QLineEdit(this);
    leShortCut->setObjectName(QStringLiteral("leShortCut"));
    leShortCut->setMaxLength(1);
    leShortCut->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^([0-9]|[A-Z])$")), leShortCut));
    leShortCut->installEventFilter(this);
    QLabel *keys = label("label_3", tr("0~9， A~Z"));
    keys->setStyleSheet(QStringLiteral("color:#999999"));
    grid->addWidget(label("label_2", tr("快捷键：")), 1, 0);
    grid->addWidget(leShortCut, 1, 1);
    grid->addWidget(keys, 1, 3);
    volumeRow = new OvAudioVolumeRow(this, 50);
    grid->addWidget(label("label_4", tr("音量：")), 2, 0);
    grid->addLayout(volumeRow->layout(), 2, 1);
    cbMode = new QComboBox(this);
    cbMode->setObjectName(QStringLiteral("cbMode"));
    cbMode->addItems(OvAudioPlayChoices::texts("OvAudioPlayItemSetDlg"));
    cbMode->setCurrentIndex(1);
    grid->addWidget(label("label_5", tr("播放模式：")), 3, 0);
    grid->addWidget(cbMode, 3, 1);
    setTabOrder(btnSelect, btnOpen);
    setTabOrder(btnOpen, leShortCut);
    setTabOrder(leShortCut, volumeRow->btnVol);
    setTabOrder(volumeRow->btnVol, volumeRow->sdVol);
    setTabOrder(volumeRow->sdVol, volumeRow->leVol);
    setTabOrder(volumeRow->leVol, cbMode);
}

void OvAudioPlayItemSetDlg::setParam(void *param)
{
    if (!param)
        return;
    const auto &item = *static_cast<const AudioPlayItem__ *>(param);
    lePath->setText(item.path);
    volumeRow->setVolume(item.volume);
    cbMode->setCurrentIndex(item.mode);
    if (AudioPlayItem__::isShortcutKey(item.shortCut)) {
        m_ownShortCut = char(item.shortCut);
        leShortCut->setText(QString(QChar(item.shortCut)));
    }
}

void OvAudioPlayItemSetDlg::getParam(void *result)
{
    if (!result)
        return;
    auto &item = *static_cast<AudioPlayItem__ *>(result);
    item.path = lePath->text();
    item.volume = volumeRow->volume();
    item.mode = cbMode->currentIndex();
    item.shortCut = getShortCut();
}

char OvAudioPlayItemSetDlg::getShortCut() const
{
    const QString text = leShortCut->text();
    if (text.isEmpty())
        return 0;
    const int key = text.at(0).unicode();
    return AudioPlayItem__::isShortcutKey(key) ? char(key) : 0;
}

bool OvAudioPlayItemSetDlg::onOk()
{
    const char key = getShortCut();
    if (key != 0 && key != m_ownShortCut && OvCoreAudioPlayManager::instance()->isShortcutUsed(key)) {
        OvTipDlg::warning(this, tr("提示"), tr("快捷键已被占用，请重新指定！"), OvFrameDialog::Ok);
        return false;
    }
    return true;
}

bool OvAudioPlayItemSetDlg::eventFilter(QObject *watched, QEvent *event)
{
    using AudioPlayItemSetParts::isLowerLetter;
    if (watched == leShortCut && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isLowerLetter(key->text())) {
            QKeyEvent upper(QEvent::KeyPress, key->key(), key->modifiers(), key->text().toUpper());
            QCoreApplication::sendEvent(leShortCut, &upper);
            return true;
        }
    }
    if (watched == leShortCut && event->type() == QEvent::InputMethod) {
        auto *input = static_cast<QInputMethodEvent *>(event);
        if (isLowerLetter(input->commitString())) {
            const QString upper = input->commitString().toUpper();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (upper.at(0).unicode() - 'A'), Qt::NoModifier, upper);
            QCoreApplication::sendEvent(leShortCut, &press);
            return true;
        }
    }
    return OvDialogContentBase::eventFilter(watched, event);
}

void OvAudioPlayItemSetDlg::on_btnOpen_clicked()
{
    if (!OvAudioPlayChoices::reveal(lePath->text()))
        OvTipDlg::warning(this, tr("提示"), tr("无法打开文件位置"), OvFrameDialog::Ok);
}

void OvAudioPlayItemSetDlg::on_btnSelect_clicked()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("添加音频文件"), OvAudioPlayChoices::startFolder(),
                                                      OvAudioPlayChoices::fileFilter("OvAudioPlayItemSetDlg"));
    if (file.isEmpty())
        return;
    lePath->setText(file);
    lePath->setCursorPosition(file.size());
    OvAudioPlayChoices::rememberFolderOf(file);
}
