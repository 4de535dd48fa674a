#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct SDL_RWops;

namespace eng {

// Finds read-only content along the search paths and knows the writable directory.
// A relative name is tried under each search path in order (the resource root first);
// an absolute path is used as it is.
//
// Content is read through SDL's file streams, which read a folder of the file system here and,
// for a relative path on Android, the app's assets: with the resource root "" the search paths
// name places in SDL's own store.
class FileUtils {
public:
    static FileUtils& getInstance();

    // The resource root (the content directory); it is always the first search path. A
    // relative one is taken from the working directory and kept absolute.
    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return m_root; }
    // Appends a search path; a relative one is taken under the resource root.
    void addSearchPath(const std::string& path);
    // The search paths in lookup order, each ending in '/'.
    std::vector<std::string> getSearchPaths() const;
    // Back to just the resource root.
    void resetSearchPaths();

    // The full path of the first match along the search paths, or "" when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // The whole file as bytes (empty when missing or unreadable).
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    // The whole file as text (empty when missing or unreadable).
    std::string getStringFromFile(const std::string& filename) const;

    // The writable directory, ending in '/'. Setting it creates it when missing;
    // returns false when it cannot be created.
    bool setWritablePath(const std::string& directory);
    const std::string& getWritablePath() const { return m_writable; }

private:
    std::string m_root;
    std::vector<std::string> m_extraPaths;
    std::string m_writable;
};

// Content read through SDL's file streams (see FileUtils), by a full path the search paths gave:
// the open stream (null when there is no such file, or it is a folder), whether there is such a
// file, and the whole file (false when it is missing or a read failed).
SDL_RWops* openContentFile(const std::string& path);
// FileUtils' lookup along the given search paths (a copy of them is safe off the game thread).
std::string findAlongSearchPaths(const std::string& filename, const std::vector<std::string>& searchPaths);
bool isContentFile(const std::string& path);
bool readContentFile(const std::string& path, std::vector<unsigned char>& out);

// Creates a directory and its missing parents; true when it exists afterwards.
bool createDirectories(const std::string& path);

// Writes all `size` bytes to the open file `fd`, going on after short writes; false (errno
// set) when the system refuses one.
bool writeAll(int fd, const void* data, std::size_t size);

// Creates or truncates the file at `path` and writes exactly these bytes into it. True only
// when every byte was accepted and the file closed cleanly; otherwise `why` says what failed
// (a full disk, for instance) and the file may hold part of them.
bool writeFile(const std::string& path, const void* data, std::size_t size, std::string& why);

} // namespace eng
