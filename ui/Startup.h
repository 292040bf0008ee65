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
// exists. The caller owns the windows (deleting the main window deletes nothing else).
TProgramWindows CreateProgramWindows();

// The whole program after the application object: the windows, the main window shown centred on
// the desktop with the focus in the lower-frequency box, and the message loop until it closes.
int RunProgram(QApplication& app);
