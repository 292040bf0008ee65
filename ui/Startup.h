#pragma once
// The program's start-up: the four windows, created once each for the whole run before the
// message loop, in the order main window, About window, results window, drawing window.

class QApplication;
class TfAbout;
class TfMirdex;
class TfPic;
class TfResults;

struct TProgramWindows {
    TfMirdex* Main;
    TfAbout* About;
    TfResults* Results;
    TfPic* Pic;
};

// Creates and wires the four windows; the main window's creation handler runs before any other
// window exists. The caller owns the main window, and through it the other three: the About and
// results windows are its children and the drawing window is a child of the results window, so
// deleting the main window deletes all four. When a window cannot be made, those made so far are
// deleted and the error goes on to the caller.
TProgramWindows CreateProgramWindows();

// The whole program after the application object: the four windows, then the main window shown
// centred on the desktop with the focus in the lower-frequency box, and the message loop until it
// closes. The results window is warmed up while the program waits (ui/ResultsWarmUp.h). A window
// that cannot be made is reported in the error box and the program ends with EXIT_FAILURE.
int RunProgram(QApplication& app);
