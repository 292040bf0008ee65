#include "ui/uMirdex_Pic.h"
