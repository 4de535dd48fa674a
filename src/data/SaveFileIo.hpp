#pragma once

#include <string>
#include <vector>

// Whole-file reads and crash-safe whole-file writes of the save files.
//
// A save is never rewritten in place: the new bytes go to a temporary file beside the old one,
// are flushed to disk, and the temporary file is renamed over the old one. A crash, a power
// cut, a full disk or an unwritable directory therefore leaves either the old file or the new
// one, never a cut or empty one.
class SaveFileIo {
public:
    // The whole file at exactly `path` (no search paths); empty when missing or unreadable.
    static std::vector<unsigned char> read(const std::string& path);

    // Replaces the file at `path` with `bytes`. Returns true once the new content is in place;
    // on false the previous file (if any) is unchanged and no temporary file is left behind.
    static bool replace(const std::string& path, const std::string& bytes);

    // The temporary file that replace() writes before renaming it to `path`.
    static std::string temporaryPath(const std::string& path);

    // Whether `name` can name a file directly inside a directory: not empty, not "." or "..",
    // and without a '/' (or a NUL byte), so that joining it to a directory stays there.
    static bool isPlainFileName(const std::string& name);
};
