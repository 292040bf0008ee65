#include "sim/NecOutput.h"
