#pragma once
// The default error handler: every handler that can raise catches at its top and passes the error
// here, so that no exception crosses Qt's event dispatch. Shows a modal box with the error icon,
// OK and the application title as caption; the message gets a full stop when its last character
// sorts above "." ("Floating point overflow."). Never throws.

#include <QString>

#include <exception>
#include <stdexcept>

// The text the box shows for a message: the message, with the full stop where it belongs.
QString ErrorBoxText(const QString& message);

void HandleException(const std::exception& error);

// Runs the body of a handler at the top of Qt's event dispatch: its error goes to HandleException
// and no further; one that is not a std::exception is said as `unknown`.
template <class Body>
void Guarded(Body&& body, const char* unknown = "Unknown error") noexcept
{
    try {
        body();
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        HandleException(std::runtime_error(unknown));
    }
}
