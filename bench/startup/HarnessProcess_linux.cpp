/*
 * Runs one child process under Linux and gathers what it says. Two pipes are made before the fork,
 * one for the report and one for the ordinary output, and a single poll loop empties both until
 * each has reached its end or the deadline passes. Only then is the child reaped and its exit
 * turned into words. Failures leave through Die, which does not return.
 */
#include "bench/startup/HarnessProcess.h"

#include "bench/startup/Clock.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace bench::harness {

std::string ProgramBeside(std::string_view name)
{
    char self[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        Die("cannot read /proc/self/exe");
    std::string path(self, static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + std::string(name);
}

void SetEnvironment(const char* name, const char* value)
{
    // An empty value removes the variable.
    if (*value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

// The child's report lines arrive on its descriptor 3, its own output on 1 and 2.
TChild RunChild(const std::string& path, const std::vector<std::string>& arguments, std::int64_t timeoutNs)
{
    int report[2];
    int output[2];
    if (pipe2(report, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
        Die("pipe failed");

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    TChild child;
    child.StartedNs = clock::NowNs();
    const pid_t pid = fork();
    if (pid < 0)
        Die("fork failed");
    if (pid == 0) {
        // A copy made by dup2 does not carry O_CLOEXEC, so descriptors 1, 2 and 3 outlive execv.
        dup2(report[1], 3);
        dup2(output[1], 1);
        dup2(output[1], 2);
        execv(path.c_str(), argv.data());
        // Reached only if execv failed; the parent then sees status 127 and Succeeded stays false.
        _exit(127);
    }
    // While the parent held a write end, read could never report the end of that pipe.
    close(report[1]);
    close(output[1]);

    pollfd fds[2] = {{report[0], POLLIN, 0}, {output[0], POLLIN, 0}};
    std::string* sinks[2] = {&child.Report, &child.Output};
    int open = 2;
    const std::int64_t deadline = child.StartedNs + timeoutNs;
    while (open > 0) {
        // Rounded down to whole milliseconds: 999'999 ns left gives 0 and counts as out of time.
        const auto left = static_cast<int>((deadline - clock::NowNs()) / 1'000'000);
        if (left <= 0) {
            kill(pid, SIGKILL);
            Die(path + ": no end after " + std::to_string(timeoutNs / 1'000'000'000) + " s\n" + child.Output);
        }
        if (poll(fds, 2, left) < 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                // poll skips an entry with a negative descriptor, so the other pipe can go on
                // alone.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    child.Succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    child.Status = WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                     : "signal " + std::to_string(WTERMSIG(status));
    return child;
}

}  // namespace bench::harness
