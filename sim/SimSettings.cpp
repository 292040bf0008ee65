#include "sim/SimSettings.h"
