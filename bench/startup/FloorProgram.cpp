// The floor of the start-up benchmark: the least a Qt Widgets program does to stand on screen,
// one empty window, built with the same compiler, flags and Qt as the program.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    return app.exec();
}
