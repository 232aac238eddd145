#pragma once
// The busy indicator laid over the main window while a project loads or a
// batch is generated: a translucent dark veil the size of the main window
// with a small black panel showing an animation and one line of text. It is
// shown without a modal loop and blocks nothing by itself.
#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QMovie;

class OvLoadingDlg : public QDialog
{
    Q_OBJECT
public:
    using WindowLocator = std::function<QWidget *()>;

    explicit OvLoadingDlg(QWidget *parent = nullptr);
    ~OvLoadingDlg() override;

    void setText(const QString &text);
    QString text() const;
    // Resumes the animation, covers the main window and shows the veil.
    void showLoading();
    // Hides the veil and pauses the animation.
    void hideLoading();

    // Where the main window is found; by default the parent's top-level window.
    static void setMainWindowLocator(const WindowLocator &locator);
    QMovie *animation() const { return movie; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUi();
    QWidget *mainWindow() const;

    QFrame *frame = nullptr;
    QLabel *labelGif = nullptr;
    QLabel *label = nullptr;
    QMovie *movie = nullptr;
    int veilAlpha = 100;
};
