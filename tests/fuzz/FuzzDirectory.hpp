#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

// A scratch directory for one fuzz process, in memory (/dev/shm) where there is one, since
// every save is flushed to disk; its files are removed when the process exits.
class FuzzDirectory {
public:
    // Creates the directory once and returns its path, ending in '/'.
    static const std::string& path()
    {
        // Never destroyed: the exit handler that removes the files still needs the path.
        static const std::string* directory = new std::string(create());
        return *directory;
    }

    // Writes `bytes` to path() + name (name may hold one level of subdirectory).
    static void write(const std::string& name, const std::string& bytes)
    {
        std::string file = path() + name;
        std::size_t slash = name.find('/');
        if (slash != std::string::npos) ::mkdir((path() + name.substr(0, slash)).c_str(), 0755);
        if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
    }

private:
    static std::string create()
    {
        struct stat info {};
        std::string base = ::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/glintwork-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit(removeAll);
        return pattern + "/";
    }

    static void removeAll() { removeTree(path().substr(0, path().size() - 1)); }

    static void removeTree(const std::string& directory)
    {
        if (DIR* dir = ::opendir(directory.c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                std::string name = entry->d_name;
                if (name == "." || name == "..") continue;
                std::string child = directory + "/" + name;
                struct stat info {};
                if (::lstat(child.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
                    removeTree(child);
                } else {
                    ::unlink(child.c_str());
                }
            }
            ::closedir(dir);
        }
        ::rmdir(directory.c_str());
    }
};
