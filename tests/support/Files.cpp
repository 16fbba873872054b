// SPDX-License-Identifier: MIT
#include "Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

// Reads files whole and ties a folder's life to an object: the constructor makes it, the
// destructor deletes it.
std::string FileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TTemporaryFolder::TTemporaryFolder(const std::string& prefix) {
    const std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end() + 1);
    // mkdtemp writes the chosen name over the X's, hence the writable buffer.
    if (mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder " + pattern);
    path_ = name.data();
}

TTemporaryFolder::~TTemporaryFolder() {
    // Takes the failure that would otherwise be thrown from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
