#include "sim/NecRunner.h"
