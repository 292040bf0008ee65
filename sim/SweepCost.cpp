#include "sim/SweepCost.h"
