#include "ui/InputReading.h"
