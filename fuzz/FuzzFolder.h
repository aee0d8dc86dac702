#pragma once
// A folder of the fuzz run's own under the system's temporary folder, made once
// per process, for targets whose code under test reads files.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string makeFuzzFolder(const char* prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}
