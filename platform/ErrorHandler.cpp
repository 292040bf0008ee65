#include "platform/ErrorHandler.h"
