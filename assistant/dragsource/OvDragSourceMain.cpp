// A test window that drags files: a press on it starts a drag of the files
// named on the command line (as text/uri-list), as a file manager would.
// The assistant's scene drops them on the assistant with xdotool.
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

class DragSource : public QLabel
{
public:
    explicit DragSource(const QStringList &files)
        : QLabel(QStringLiteral("drag me")), paths(files)
    {
        setWindowTitle(QStringLiteral("OvDragSource"));
        setAlignment(Qt::AlignCenter);
        resize(200, 120);
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *data = new QMimeData;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        data->setUrls(urls);
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

private:
    QStringList paths;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    DragSource source(app.arguments().mid(1));
    source.move(1500, 800);
    source.show();
    return app.exec();
}
