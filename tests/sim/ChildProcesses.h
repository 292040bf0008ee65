#pragma once
// The processes whose parent is this test process, as the system counts them: a killed child that
// nobody has waited for still counts. One file per system beside this header.

#include <vector>

std::vector<long long> ChildProcesses();
