#include "platform/PrintSystem.h"

#include <QPrinter>

#include <cups/cups.h>
#include <dlfcn.h>

#include <stdexcept>
#include <string>

// libcups keeps the status of the thread's last request, which once the painter has ended is the
// job's submission: a queue that refuses jobs, or one removed since the dialog, is an error like
// any other.
//
// The library is looked up among those already loaded, never linked: linking it would load it and
// the dozen libraries behind it (TLS, Kerberos, Avahi) at every start, some milliseconds of the
// start-up for a printout that most runs never make. A job that went to CUPS went through Qt's
// CUPS print plugin, which has loaded the library; when it is not there, no job went to CUPS.
void ThrowIfThePrintSystemRefused(const QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return;
    void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups)
        return;
    const auto lastError = reinterpret_cast<decltype(&cupsLastError)>(dlsym(cups, "cupsLastError"));
    const auto lastErrorString = reinterpret_cast<decltype(&cupsLastErrorString)>(dlsym(cups, "cupsLastErrorString"));
    const bool refused = lastError && lastErrorString && lastError() > IPP_STATUS_OK_CONFLICTING;
    const char* message = refused ? lastErrorString() : nullptr;
    const std::string reason = message ? message : "";
    dlclose(cups);
    if (refused)
        throw std::runtime_error("Printing failed: " + reason);
}
