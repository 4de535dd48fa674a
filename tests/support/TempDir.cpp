/*
 * Backs a scratch directory for tests with POSIX calls and standard streams. The constructor
 * settles one string, the path with its closing slash, and the other methods append names to it.
 * An empty string marks a failed creation, which the writer and the destructor check before
 * touching the disk.
 */
#include "support/TempDir.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <vector>

#include <dirent.h>
#include <unistd.h>

namespace test {

namespace {

// Removes a directory tree without following symbolic links (lstat), so a link planted in a
// temporary directory never leads the cleanup outside it.
void removeTree(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return;
    if (S_ISDIR(info.st_mode)) {
        // A test may have made the directory read-only; give the owner its rights back first.
        ::chmod(path.c_str(), 0700);
        if (DIR* dir = ::opendir(path.c_str())) {
            // The names are gathered and the stream closed before recursing, so no entry is
            // deleted while the directory is being read and nesting does not pile up open
            // descriptors.
            std::vector<std::string> names;
            while (dirent* entry = ::readdir(dir)) {
                std::string name = entry->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            ::closedir(dir);
            for (const std::string& name : names) removeTree(path + "/" + name);
        }
        ::rmdir(path.c_str());
    } else {
        ::unlink(path.c_str());
    }
}

void makeParents(const std::string& filePath)
{
    // Starting at 1 skips the root slash: "/tmp/a/b.txt" makes "/tmp", then "/tmp/a". Results are
    // ignored because an existing directory also makes mkdir fail.
    for (std::size_t slash = filePath.find('/', 1); slash != std::string::npos;
         slash = filePath.find('/', slash + 1)) {
        ::mkdir(filePath.substr(0, slash).c_str(), 0755);
    }
}

} // namespace

TempDir::TempDir(const std::string& prefix, const std::string& base)
{
    std::string pattern = base + "/" + prefix + "-XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data())) m_path = std::string(buffer.data()) + "/";
}

TempDir::~TempDir()
{
    // The closing slash is dropped because lstat would follow a link named with one.
    if (!m_path.empty()) removeTree(m_path.substr(0, m_path.size() - 1));
}

bool TempDir::write(const std::string& name, const std::string& bytes) const
{
    if (m_path.empty()) return false;
    std::string target = file(name);
    makeParents(target);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TempDir::read(const std::string& name) const { return readFile(file(name)); }

bool TempDir::exists(const std::string& name) const
{
    struct stat info {};
    return ::lstat(file(name).c_str(), &info) == 0;
}

std::vector<std::string> TempDir::names() const
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(m_path.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    // readdir promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace test
