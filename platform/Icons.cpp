#include "platform/Icons.h"
