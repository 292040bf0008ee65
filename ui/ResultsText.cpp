#include "ui/ResultsText.h"
