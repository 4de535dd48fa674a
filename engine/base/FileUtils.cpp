#include "engine/base/FileUtils.hpp"

#include <SDL_rwops.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

// An empty path stays empty, so an unset directory does not turn into the file system root "/".
std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

} // namespace

SDL_RWops* openContentFile(const std::string& path)
{
    if (path.empty()) return nullptr;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        // A folder is not a file, though the C library opens one for reading.
        return S_ISREG(info.st_mode) ? SDL_RWFromFile(path.c_str(), "rb") : nullptr;
    }
    // Not in the file system: a relative name may still be in SDL's own store (an Android
    // app's assets); an absolute one is nowhere. (Each miss SDL is asked about costs the
    // asking thread an error buffer of SDL's, which a thread not of SDL's never gives back.)
    return path.front() == '/' ? nullptr : SDL_RWFromFile(path.c_str(), "rb");
}

bool isContentFile(const std::string& path)
{
    struct stat info {};
    if (!path.empty() && ::stat(path.c_str(), &info) == 0) return S_ISREG(info.st_mode);
    SDL_RWops* file = openContentFile(path);
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

bool readContentFile(const std::string& path, std::vector<unsigned char>& out)
{
    SDL_RWops* file = openContentFile(path);
    if (!file) return false;
    // SDL tells a failed read from the end of the file only by its error text: the size the
    // stream knows tells it instead (a stream that knows none is read to its end).
    const Sint64 size = SDL_RWsize(file);
    if (size > 0) out.reserve(static_cast<std::size_t>(size));
    unsigned char buffer[65536];
    std::size_t n;
    while ((n = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + n);
    const bool complete = size < 0 || out.size() == static_cast<std::size_t>(size);
    return SDL_RWclose(file) == 0 && complete;
}

FileUtils& FileUtils::getInstance()
{
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& directory)
{
    // Kept absolute: a full path found along the search paths is then never taken for a name
    // to look up again (a font's page picture is found beside the font by its full path).
    std::string root = directory;
    if (!root.empty() && root.front() != '/') {
        char cwd[4096];
        // With the working directory /home/u, "content" becomes "/home/u/content"; if getcwd
        // fails, the root stays relative.
        if (::getcwd(cwd, sizeof cwd)) root = withSlash(cwd) + root;
    }
    m_root = withSlash(root);
}

void FileUtils::addSearchPath(const std::string& path)
{
    if (!path.empty() && path.front() == '/') {
        m_extraPaths.push_back(withSlash(path));
    } else {
        m_extraPaths.push_back(withSlash(m_root + path));
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::vector<std::string> paths{m_root};
    paths.insert(paths.end(), m_extraPaths.begin(), m_extraPaths.end());
    return paths;
}

void FileUtils::resetSearchPaths() { m_extraPaths.clear(); }

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    return findAlongSearchPaths(filename, getSearchPaths());
}

std::string findAlongSearchPaths(const std::string& filename, const std::vector<std::string>& searchPaths)
{
    if (filename.empty()) return "";
    if (filename.front() == '/') return isContentFile(filename) ? filename : "";
    for (const std::string& directory : searchPaths) {
        std::string candidate = directory + filename;
        if (isContentFile(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    return !fullPathForFilename(filename).empty();
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const
{
    std::vector<unsigned char> data;
    std::string path = fullPathForFilename(filename);
    if (path.empty() || !readContentFile(path, data)) data.clear();
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    std::vector<unsigned char> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

bool FileUtils::setWritablePath(const std::string& directory)
{
    m_writable = withSlash(directory);
    return createDirectories(m_writable);
}

bool createDirectories(const std::string& path)
{
    if (path.empty()) return false;
    std::string partial;
    for (std::size_t i = 0; i < path.size(); ++i) {
        partial += path[i];
        // Each prefix ending at a slash is made in turn, then the whole path: "a/b" makes "a/" and
        // then "a/b".
        if ((path[i] == '/' || i + 1 == path.size()) && partial != "/") {
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    // mkdir also gives EEXIST when a plain file has that name, so the answer comes from looking at
    // what is there now.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool writeAll(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // write() may stop short (a file size limit, a full disk); go on until it fails.
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool writeFile(const std::string& path, const void* data, std::size_t size, std::string& why)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, data, size);
    // errno is read before close, which may overwrite it.
    if (!ok) why = std::strerror(errno);
    // Close reports what the system could not write before (a full disk on some file systems).
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    return ok;
}

} // namespace eng
