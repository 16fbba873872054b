// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// What a file holds, byte for byte; empty when there is no such file.
std::string FileContents(const std::string& path);

// A folder of its own under /tmp, named after `prefix`, removed with everything in it when this
// object goes. Throws when it cannot be made.
class TTemporaryFolder {
public:
    explicit TTemporaryFolder(const std::string& prefix);
    ~TTemporaryFolder();
    TTemporaryFolder(const TTemporaryFolder&) = delete;
    TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
