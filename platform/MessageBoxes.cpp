#include "platform/MessageBoxes.h"
