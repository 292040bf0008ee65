#include "bench/startup/ProbeSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace bench::system {

namespace {

// Decided before main() runs, while descriptor 3 can only be what the harness handed over: Qt
// opens descriptors of its own during start-up, and one of those may well be number 3.
const int ReportFd = [] {
    struct stat info {};
    return fstat(3, &info) == 0 && S_ISFIFO(info.st_mode) ? 3 : 2;
}();

}  // namespace

void WriteReport(std::string_view line)
{
    [[maybe_unused]] ssize_t written = write(ReportFd, line.data(), line.size());
}

std::int64_t PeakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6));
    }
    return -1;
}

std::vector<std::string> CommandLineWords()
{
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> words;
    std::string word;
    while (std::getline(cmdline, word, '\0'))
        words.push_back(word);
    return words;
}

}  // namespace bench::system
