#pragma once
// The two fixed drawings of a twin-boom log-periodic antenna: black lines on white, no text.

#include <QImage>

// Top view, boom horizontal, the longest element at the left: 295 x 142 for the results window.
QImage DrawSmallAntenna();

// Top view, side view of the two boom halves and end view: 524 x 606 for the drawing window.
QImage DrawFullAntenna();
