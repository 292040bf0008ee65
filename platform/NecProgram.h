#pragma once
// Where the NEC-2 engine nec2c is: on Windows nec2c.exe beside the program; elsewhere the nec2c
// that Debian's package puts on the PATH. MIRDEX_NEC2C, when set, names another one (the tests
// use it), which counts only where that file is. An empty string when there is none.

#include <QString>

QString NecProgram();
