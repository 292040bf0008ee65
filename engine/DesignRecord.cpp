/*
 * Holds the one definition of both shared records, constant-initialised before any dynamic
 * initialiser runs.
 */
#include "engine/DesignRecord.h"

TDesignInput DesignInput{};
TDesignResult DesignResult{};
