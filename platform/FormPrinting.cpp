#include "platform/FormPrinting.h"
