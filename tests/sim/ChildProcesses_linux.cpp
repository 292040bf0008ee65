/*
 * Walks the numeric entries of /proc and keeps those whose stat line names this process as the
 * parent. A process may end during the walk, so an unreadable entry is skipped and is no error.
 */
#include "tests/sim/ChildProcesses.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

std::vector<long long> ChildProcesses()
{
    // /proc/<pid>/stat: "pid (comm) state ppid ..."; comm may hold blanks and parentheses, so
    // the fields are read after its last ')'.
    std::vector<long long> children;
    const std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
    if (!proc)
        return children;
    const long long self = getpid();
    while (const dirent* entry = readdir(proc.get())) {
        char* end = nullptr;
        const long long pid = std::strtoll(entry->d_name, &end, 10);
        // Names such as "self" leave characters unread after the number and are passed over.
        if (*end != '\0' || pid <= 0)
            continue;
        std::ifstream file(std::string("/proc/") + entry->d_name + "/stat");
        std::string stat;
        std::getline(file, stat);
        const std::size_t close = stat.rfind(')');
        // From the ')' on, the blank, the state letter and another blank take three places, so the
        // parent's number starts at close + 4.
        if (close == std::string::npos || close + 4 >= stat.size())
            continue;
        // ") S 1234 ..."
        if (std::strtoll(stat.c_str() + close + 4, nullptr, 10) == self)
            children.push_back(pid);
    }
    return children;
}
