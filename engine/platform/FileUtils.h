#pragma once
// Finding and reading resource files, and the writable folder.
//
// A relative name is tried against the default resource root first, then
// against each search path in order; the first file that exists wins. A
// relative search path is taken below the default resource root. The game
// puts folders below the writable folder ahead of the packaged ones, so a
// file brought by a hot update shadows the packaged file of the same name.
//
// The writable folder is settable; by default it is $RK_WRITABLE_DIR, else
// $XDG_DATA_HOME/rk/, else $HOME/.local/share/rk/. Folder paths end with '/'.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Back to the defaults: writable folder from the environment, root "" (current folder), no search paths.
    void reset();

    // ---- Where files are.
    void setDefaultResourceRootPath(const std::string& path);
    const std::string& getDefaultResourceRootPath() const { return defaultRoot_; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    std::string getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& path);

    // The full path of the first match, or "" (logged) when no folder holds the file.
    std::string fullPathForFilename(const std::string& filename) const;
    std::string findFullPath(const std::string& filename) const;  // the same, logging nothing
    bool isFileExist(const std::string& filename) const;          // through the search paths; logs nothing

    // Changes whenever a name may have come to resolve to another file: the root, the search
    // paths or the writable folder set, a file written here, or notifyFilesChanged(). Caches of
    // resolved names compare it.
    uint64_t getFilesGeneration() const { return filesGeneration_; }
    // Tells the caches that files appeared or moved in searched folders by other means (an
    // update moving its files into place).
    void notifyFilesChanged() { ++filesGeneration_; }
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
    bool isDirectoryExist(const std::string& path) const;

    // ---- Reading (through the search paths). A missing file logs and gives an empty result.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    // ---- Writing (full paths). The file is replaced whole: written aside, then renamed over the old one.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool createDirectory(const std::string& path) const;  // with missing parents; true if it exists after

private:
    FileUtils();
    std::string resolve(const std::string& filename) const;
    bool writeBytes(const char* data, size_t size, const std::string& fullPath) const;

    std::string defaultRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    mutable uint64_t filesGeneration_ = 0;
};

}  // namespace engine
