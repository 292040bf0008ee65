#include "platform/PrintSystem.h"

// Where the jobs do not go to CUPS (Windows), or the program was built without its headers, Qt's
// own answer, the printer's state after the painter has ended, is all there is to ask.
void ThrowIfThePrintSystemRefused(const QPrinter&) {}
