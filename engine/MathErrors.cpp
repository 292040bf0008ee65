/*
 * Builds the errors' messages at construction, so throwers pass at most a count.
 */
#include "engine/MathErrors.h"

#include <string>

// fuzz_design.cpp compares this text and the next exactly.
EOverflow::EOverflow() : EMathError("Floating point overflow") {}
EInvalidOp::EInvalidOp() : EMathError("Invalid floating point operation") {}

ETooManyElements::ETooManyElements(std::int64_t count)
    : std::runtime_error("The design needs " + std::to_string(count) + " elements, more than the table holds"),
      Count(count) {}
