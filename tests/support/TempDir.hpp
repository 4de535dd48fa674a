#pragma once

#include <string>
#include <vector>

namespace test {

// The whole content of the file at `path`; empty when it is missing or cannot be read.
std::string readFile(const std::string& path);

// A fresh, uniquely named directory that lives as long as this object: it is created by the
// constructor and removed, with everything inside it, by the destructor. Tests use it as a
// writable directory or a content root so that runs never see each other's files.
class TempDir {
public:
    // Creates the directory under `base` (default /tmp); the name starts with `prefix`.
    explicit TempDir(const std::string& prefix = "glintwork", const std::string& base = "/tmp");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory's path, ending in '/' (empty if it could not be created).
    const std::string& path() const { return m_path; }
    // path() followed by a relative name.
    std::string file(const std::string& name) const { return m_path + name; }

    // Writes `bytes` to path() + name, creating missing parent directories; true on success.
    bool write(const std::string& name, const std::string& bytes) const;
    // The whole content of path() + name; empty when missing.
    std::string read(const std::string& name) const;
    // Whether path() + name exists (of any file type).
    bool exists(const std::string& name) const;
    // The names of the entries directly inside path(), sorted.
    std::vector<std::string> names() const;

private:
    std::string m_path;
};

} // namespace test
