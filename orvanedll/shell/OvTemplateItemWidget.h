#pragma once
// A template tile of the start page: a drawing of the template's screen
// layout above a bar with its name and, for user templates, a delete button.
// Releasing a mouse button on the drawing or the bar asks for a new project
// from the template (bus message 1152 with the name).
#include <QWidget>
#include <functional>

class OvStartPageSource;
class QLabel;
class QPushButton;

class OvTemplateItemWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int barHeight = 36;

    // `source` answers the template's layout and removes it; the shared one
    // when null.
    explicit OvTemplateItemWidget(QWidget *parent = nullptr, OvStartPageSource *source = nullptr);

    void setTemplate(const QString &name);
    QString templateName() const { return name; }
    QPushButton *deleteButton() const { return btnDelete; }
    QWidget *bottomBar() const { return bar; }

    // Asks before the template is removed; the framed question box by
    // default.
    std::function<bool(QWidget *parent)> askDelete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setBarColour(bool hovered);
    void deleteTemplate();
    void requestProject();

    OvStartPageSource *source = nullptr;
    QString name;
    QLabel *picture = nullptr;
    QWidget *bar = nullptr;
    QLabel *nameLabel = nullptr;
    QPushButton *btnDelete = nullptr;
};
