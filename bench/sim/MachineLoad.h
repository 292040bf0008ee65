#pragma once
// How busy the machine was with other programs while a figure was measured: the processor time
// the whole machine spent (Linux's /proc/stat) less what this process and the children it has
// waited for spent (getrusage). A sweep's figures mean little when other programs took cores
// from it; bench/run prints this beside them. Linux only; never throws.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace bench {

// Seconds of processor time: the machine's busy time (all but idle and waiting for input/output),
// and this process's own with its waited-for children.
struct TProcessorTime {
    double Machine = 0;
    double Ours = 0;
};

inline double ProcessorSeconds(const rusage& usage)
{
    const auto Seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// The processor time of the children this process has waited for, user and system.
inline double ChildrenProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return ProcessorSeconds(usage);
}

inline TProcessorTime ReadProcessorTime()
{
    TProcessorTime time;
    if (std::FILE* stat = std::fopen("/proc/stat", "r")) {
        unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
        if (std::fscanf(stat, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &user, &nice, &system, &idle, &iowait,
                        &irq, &softirq, &steal) == 8)
            time.Machine = static_cast<double>(user + nice + system + irq + softirq + steal) /
                           static_cast<double>(sysconf(_SC_CLK_TCK));
        std::fclose(stat);
    }
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    time.Ours = ProcessorSeconds(self) + ChildrenProcessorSeconds();
    return time;
}

// The cores other programs kept busy on average between two readings `seconds` apart; children
// that have not ended by the second reading count as other programs.
inline double OtherProgramsCores(const TProcessorTime& from, const TProcessorTime& to, double seconds)
{
    const double others = (to.Machine - from.Machine) - (to.Ours - from.Ours);
    return seconds > 0 && others > 0 ? others / seconds : 0;
}

}  // namespace bench
