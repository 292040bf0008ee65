#include "ui/uMirdex_Main.h"
