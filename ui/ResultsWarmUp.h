#pragma once
// Readies the results window's showings while the program waits for the user, so that a press
// does not make the window's surface and draw its glyphs for the first time on the user's time.
// The window is filled as its showing fills it, with the design of the main window's start-up
// texts, and drawn once, hidden, into its own backing store: that makes its native window,
// polishes its controls and opens and rasterises the faces of its texts. Nothing reaches the
// screen, and the showing fills and draws the window again from the last calculated design. What
// fails here is left to the showing, which reports it.

class TfMirdex;
class TfResults;
struct TDesignResult;

// Once the main window stands painted, in the first moment the program waits, and again after
// each time the results window is hidden, with the design it showed: closing the window destroys
// its native window and backing store. Called once at start-up, before the message loop, while
// the main window holds its start-up texts; their design is worked out here.
void WarmUpResultsWindowWhenIdle(TfMirdex& main, TfResults& results);

// The warm-up itself, at once, with `likely` as the design shown.
void WarmUpResultsWindow(TfResults& results, const TDesignResult& likely);
