#include "ui/Startup.h"

#include <QApplication>

// The program takes no command-line arguments: Qt gets only the program's own name.
int main(int, char** argv)
{
    int argc = 1;
    char* arguments[] = {argv[0], nullptr};
    QApplication app(argc, arguments);
    return RunProgram(app);
}
