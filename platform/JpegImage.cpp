#include "platform/JpegImage.h"
