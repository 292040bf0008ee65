#pragma once
// The errors that end an action. EMathError and its kinds carry the floating-point unit's own
// wording, which the default error handler shows; ETooManyElements is a design that does not fit
// the element table, which the main window reports in its warning box.

#include <cstdint>
#include <stdexcept>

class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EOverflow : public EMathError {
public:
    EOverflow();
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp();
};

class ETooManyElements : public std::runtime_error {
public:
    explicit ETooManyElements(std::int64_t count);
    std::int64_t Count;  // Round(N) + 1, the elements the design would need
};
