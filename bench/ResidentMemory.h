#pragma once

#include <fstream>
#include <string>

namespace bench {

/// The memory that the process holds now, in MiB.
inline double GetResidentMebibytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(line.find_first_of("0123456789"))) / 1024;
    }
    return 0;
}

} // namespace bench
