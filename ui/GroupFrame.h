#pragma once
// Group boxes whose etched frame runs through the caption, as the layouts expect; Fusion draws the
// frame below the caption, where it would cut through the first control inside.

class QGroupBox;

void UseCaptionFrame(QGroupBox* group);
