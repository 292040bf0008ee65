#include "ui/uMirdex_About.h"
