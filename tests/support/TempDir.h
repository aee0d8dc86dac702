#pragma once
// A fresh folder below the system's temporary folder, removed with everything
// in it when the object goes.

#include <string>

namespace rktest {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "rk-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }  // ends with '/'
    // Writes `content` to path() + relative, creating the folders on the way; the full path.
    std::string write(const std::string& relative, const std::string& content) const;

private:
    std::string path_;
};

}  // namespace rktest
