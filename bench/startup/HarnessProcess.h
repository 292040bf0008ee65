#pragma once
// What the start-up harness needs from the operating system, one file per system beside this
// header: starting a child with a report channel of its own and reading everything it says.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench::harness {

// Ends the harness with the message; defined by the harness itself.
[[noreturn]] void Die(const std::string& message);

// The path of a program built beside the harness, by its name without extension.
std::string ProgramBeside(std::string_view name);

// Sets a variable of the environment that every child starts with.
void SetEnvironment(const char* name, const char* value);

struct TChild {
    std::int64_t StartedNs = 0;  // read just before the system was asked to start the child
    std::string Report;          // what the probe wrote on its channel
    std::string Output;          // standard output and error together, for the diagnosis
    bool Succeeded = false;      // ended by itself with status 0
    std::string Status;          // how it ended, in words
};

// Runs the program to its end; a child still running after the time left is killed and ends the
// harness with its output.
TChild RunChild(const std::string& path, const std::vector<std::string>& arguments, std::int64_t timeoutNs);

}  // namespace bench::harness
