#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumo Data Processing Program"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("LUMO Image Processing"));
    auto* area = new QMdiArea(&window);
    area->setObjectName(QStringLiteral("mdiArea"));
    window.setCentralWidget(area);
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
