#pragma once
// The program's start-up: the four windows, created once each for the whole run, in the order
// main window, About window, results window, drawing window.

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

// Creates and wires the windows; the main window's creation handler runs before any other window
// exists. The caller owns the main window, and through it the other three: the About and results
// windows are its children and the drawing window is a child of the results window, so deleting
// the main window deletes all four. When a window cannot be made, those made so far are deleted
// and the error goes on to the caller.
TProgramWindows CreateProgramWindows();

// The whole program after the application object: the main window, shown centred on the desktop
// with the focus in the lower-frequency box, and the message loop until it closes. The other
// three windows are made once the main window stands painted, before the loop handles anything
// the user does (a handler that needs them sooner makes them); a window that cannot be made is
// reported and ends the program with EXIT_FAILURE, as one that fails before the showing does.
int RunProgram(QApplication& app);
