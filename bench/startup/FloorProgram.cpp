// The floors of the start-up benchmark, built with the same compiler, flags and Qt as the program:
// the least a Qt Widgets program does to stand on screen, one empty window; and with `text`, the
// same window showing one line of text, which adds what any program that shows text pays for
// (the font configuration, the first font, shaping and drawing glyphs).
//   mirdex_bench_floor [text]

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[])
{
    const bool withText = argc > 1 && std::strcmp(argv[1], "text") == 0;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QWidget window;
    if (withText) {
        auto* line = new QLabel(QString::fromUtf8("Расчет логопериодической антенны"), &window);
        line->move(8, 8);
    }
    window.show();
    return app.exec();
}
