/*
 * Makes a new, uniquely named folder under the system's temporary folder, and removes it with its
 * contents when the object is destroyed.
 */
#include "bench/temp_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

TempFolder::TempFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in pattern.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("benchmark: cannot make a temporary folder");
        std::exit(1);
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Taking an error code keeps remove_all from throwing out of the destructor when a removal
    // fails.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
