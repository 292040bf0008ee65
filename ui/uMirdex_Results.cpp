#include "ui/uMirdex_Results.h"
