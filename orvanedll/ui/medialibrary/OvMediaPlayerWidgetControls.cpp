// The media tile's controls: the preview's play, back-to-start, seek and
// mute, the favourite mark, the item's edit, delete and page commands, the
// pre-plan play button and the rename in place.
#include "ui/medialibrary/OvMediaPlayerWidget.h"

#include "ui/mainwindow/OvLineEdit.h"
#include "ui/medialibrary/MiniAVPlayerWidget.h"
#include "ui/medialibrary/OvMediaNodeActions.h"

#include "commands/MediaRename.h"
#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvOfficeMedia.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvTipDlg.h"
#include "logging/OvLogging.h"

#include <QTimer>

namespace {

enum ItemCommand { EditItem = 1386, DeleteSelection = 1387 };

using Bar = OvMediaTileBar;

} // namespace

bool OvMediaPlayerWidget::hasVideoOrAudio() const
{
    OvMediaItemBase *item = mediaItem();
    return item && (item->mediaType() == MT_Video || item->mediaType() == MT_Audio);
}

void OvMediaPlayerWidget::onBtnClicked_Play()
{
    emit itemMousePresseSignal();
    if (hasVideoOrAudio()) {
        preview()->ensurePlayer();
        if (OvMpvPlayer *player = preview()->player())
            player->play();
    }
    progressTimer()->start();
}

void OvMediaPlayerWidget::onBtnClicked_Stop()
{
    emit itemMousePresseSignal();
    if (hasVideoOrAudio()) {
        preview()->ensurePlayer();
        if (OvMpvPlayer *player = preview()->player())
            player->seekTo(0);
        m_previewPlaying = false;
        setButtonPicture(Bar::Play, "btn_tianjiasucai_MV_bofang_dis_nor_hot_press.png");
    }
    if (m_progressTimer)
        m_progressTimer->stop();
    m_bar.position = 0;
    update(m_bar[Bar::Progress].rect);
}

void OvMediaPlayerWidget::onProgressSeeked(qint64 position)
{
    preview()->ensurePlayer();
    OvMpvPlayer *player = preview()->player();
    if (!player)
        return;
    player->play();
    player->pause(true);
    // Until the file is open the player knows no length: the item's stands in.
    qint64 duration = player->duration();
    if (duration <= 0 && mediaItem())
        duration = mediaItem()->record()->duration;
    player->seekTo(duration > 0 ? qMin(position, duration - 1) : position);
}

void OvMediaPlayerWidget::onBtnClicked_Mute()
{
    emit itemMousePresseSignal();
    if (!hasVideoOrAudio())
        return;
    preview()->ensurePlayer();
    if (OvMpvPlayer *player = preview()->player())
        player->setMute(m_muteNext);
    setButtonPicture(Bar::Volume, m_muteNext ? "btn-volum-dis_nor_hot_press.png" : "btn_jingying_dis_nor_hot_press.png");
    m_muteNext = !m_muteNext;
}

void OvMediaPlayerWidget::onBtnClicked_Favourite()
{
    emit itemMousePresseSignal();
    setButtonPicture(Bar::Favourite, m_favourite ? "btn_tianjiasucai_kongxinaixin_dis_nor_hot_press.png"
                                                     : "btn_tianjiasucai_shixinaixin_dis_nor_hot_press.png");
    m_favourite = !m_favourite;
}

void OvMediaPlayerWidget::onBtnClicked_Edit()
{
    emit itemMousePresseSignal();
    menuExec(EditItem);
}

void OvMediaPlayerWidget::onBtnClicked_Delete()
{
    emit itemMouseReleaseSignal(false);
    OvMediaItemBase *item = mediaItem();
    if (!item) {
        qCDebug(lcOrvane) << "A tile without a media item has nothing to delete";
        return;
    }
    if (item->initState() == IS_Initialising) {
        qCDebug(lcOrvane) << "Media is initializing, cann't delete!";
        OvTipDlg::information(this, tr("删除素材"), tr("素材正在加载，加载完成后才能删除"));
        return;
    }
    menuExec(DeleteSelection);
}

void OvMediaPlayerWidget::turnOfficePage(bool previous)
{
    if (auto *office = qobject_cast<OvOfficeMedia *>(mediaItem()))
        OvMediaNodeActions::executeOfficePrevNext(office, previous ? -1 : 1);
}

void OvMediaPlayerWidget::onBtnClicked_PrevPage()
{
    turnOfficePage(true);
}

void OvMediaPlayerWidget::onBtnClicked_NextPage()
{
    turnOfficePage(false);
}

void OvMediaPlayerWidget::onBtnPreplanPlay()
{
    invokePrePlan(true);
    emit itemMousePresseSignal();
}

void OvMediaPlayerWidget::startRename()
{
    OvMediaItemBase *item = mediaItem();
    if (!item)
        return;
    if (!m_nameEditor) {
        m_nameEditor = new OvLineEdit(this);
        m_nameEditor->setObjectName(QStringLiteral("lineEditName"));
        connect(m_nameEditor, &QLineEdit::editingFinished, this, &OvMediaPlayerWidget::onNameEditFinished);
    }
    m_renaming = true;
    m_bar.nameEditing = true;
    placeParts();
    update(m_bar[Bar::Name].rect);
    m_nameEditor->setText(item->name());
    m_nameEditor->show();
    m_nameEditor->setFocus();
}

void OvMediaPlayerWidget::onNameEditFinished()
{
    OvLineEdit *editor = m_nameEditor;
    if (editor && editor->isVisible()) {
        const QString name = editor->text().trimmed();
        editor->hide();
        m_bar.nameEditing = false;
        update(m_bar[Bar::Name].rect);
        if (name.isEmpty()) {
            OvMediaLibraryManager *library = OvMediaLibraryManager::library();
            OvMediaGroup *active = library ? library->activeGroup() : nullptr;
            const bool mainKv = active && active->isReservedGroup();
            OvTipDlg::information(this, mainKv ? tr("另存为主KV") : tr("另存为播放预案"),
                                  mainKv ? tr("主KV名称为空") : tr("预案名称为空"));
            startRename();
            return;
        }
        m_bar[Bar::Name].text = name;
        if (OvMediaItemBase *item = mediaItem())
            OvCMD::executeCommand(std::make_shared<CmdImpl::Media::Rename>(item->safeId(), name));
    }
    QTimer::singleShot(renameHoldMs, this, &OvMediaPlayerWidget::onRenameFinished);
}

void OvMediaPlayerWidget::onRenameFinished()
{
    m_renaming = false;
}
