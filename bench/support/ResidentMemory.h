// How much memory the benchmark's own process holds, for the benchmarks that count memory growth.
#pragma once

#include <unistd.h>
#include <cstdio>

namespace delver::bench {

// The process's resident memory in bytes; 0 where /proc cannot be read.
inline double residentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

}  // namespace delver::bench
