#pragma once
// The widget tree of a media tile: the preview's place on top and the bar
// below it, whose upper row holds the preview controls (play, back to the
// start, progress, volume) and whose lower row the item's type icon or
// pre-plan number, name, duration, its buttons and marks. The children
// carry fixed object names, by which code and tests find them.
class OvTextTicker;
class QString;
class OvLineEdit;
class OvPlayProgressBar;
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace OvUILIB {
class OvToolButton;
}

class OvMediaPlayerWidgetUi
{
public:
    // What the form sets on the tile itself (name, size policy), which a
    // tile without a form has too.
    static void setupTile(QWidget *tile);
    // The looks every tile shares, by the children's object names. The grid
    // sets them once on the tiles' parent; a tile elsewhere on itself.
    static const QString &sharedStyleSheet();
    void setupUi(QWidget *tile);
    // Parts of the bar that most tiles never show, made on their first
    // need (hidden, at their place in their row): the name editor, the
    // favourite mark, the volume button, the insert button, the loading mark,
    // the program push button with its separator, the edit button and the
    // KV mark.
    enum Part { NameEditor, Favourite, Volume, Insert, LoadingState, ProgPush, Edit, Kv, PartCount };
    // True when the part was made now.
    bool addPart(Part part);
    bool hasPart(Part part) const;
    void retranslateUi(QWidget *tile);

    QHBoxLayout *horizontalLayout_3 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QFrame *frame_2 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QFrame *frame_playctrl = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    OvUILIB::OvToolButton *btnPlay = nullptr;
    OvUILIB::OvToolButton *btnStop = nullptr;
    OvPlayProgressBar *progressbar = nullptr;
    OvUILIB::OvToolButton *btnVolume = nullptr;
    QFrame *frame_info = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QLabel *label_type = nullptr;
    OvTextTicker *label_filename_2 = nullptr;
    OvLineEdit *lineEditName = nullptr;
    QLabel *label_duration = nullptr;
    OvUILIB::OvToolButton *btnFavourite = nullptr;
    OvUILIB::OvToolButton *btnEdit = nullptr;
    OvUILIB::OvToolButton *btnProgPush = nullptr;
    QLabel *label_loadingState = nullptr;
    QLabel *label = nullptr;
    OvUILIB::OvToolButton *btnInsert = nullptr;
    OvUILIB::OvToolButton *btnDelete = nullptr;
    QLabel *label_KV = nullptr;

private:
    QWidget *makePart(Part part);
    void setupPlayControls();
    void setupInfoRow();
};
