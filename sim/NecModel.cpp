#include "sim/NecModel.h"
