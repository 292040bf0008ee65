#include "sim/Sweep.h"
