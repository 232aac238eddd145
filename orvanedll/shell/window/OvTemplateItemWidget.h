#pragma once
// A template tile of the start page: a drawing of the template's screen
// layout above a bar with its name and, for user templates, a delete button.
// Releasing a mouse button on the drawing or the bar asks for a new project
// from the template (bus message 1152 with the name).
#include <QRectF>
#include <QVector>
#include <QWidget>
#include <functional>

class OvStartPageSource;
class QFrame;
class QLabel;
class QPainter;
class QPushButton;
namespace OvUILIB {
class OvToolButton;
}

class OvTemplateItemWidget : public QWidget
{
    Q_OBJECT
public:
    // `source` answers the template's layout and removes it; the shared one
    // when null.
    explicit OvTemplateItemWidget(QWidget *parent = nullptr, OvStartPageSource *source = nullptr);

    void setTemplate(const QString &name);
    QString templateName() const { return name; }
    QPushButton *deleteButton() const;
    QWidget *bottomBar() const;
    QLabel *thumbnailLabel() const { return labelThumb; }

    // The thumbnail of the screens in a label of that size: the screens'
    // bounding box (0,0 to 100,100 without screens) scaled to fit and
    // centred, the i-th screen filled in the i-th of seven highlight colours
    // (the three-way split alternates the first two).
    static void paintLayout(QPainter &painter, const QSize &size, const QString &name, const QVector<QRectF> &screens);

    // Asks before the template is removed; the framed question box by
    // default.
    std::function<bool(QWidget *parent)> askDelete;

public Q_SLOTS:
    void onDeleteTemplate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void buildForm();
    void setBarColour(bool hovered);
    void requestProject();
    void paintThumbnail();

    OvStartPageSource *source = nullptr;
    QString name;
    QVector<QRectF> screens;
    QFrame *frameTop = nullptr;
    QLabel *labelThumb = nullptr;
    QFrame *frame = nullptr;
    QLabel *labelName = nullptr;
    OvUILIB::OvToolButton *btnDelete = nullptr;
};
