#include "platform/Application.h"

// Tahoma is the system's own face.
void RegisterTahoma() {}
