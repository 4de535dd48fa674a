#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A reversible byte substitution for save files (no caller turns it on). It is obfuscation
// against casual editing only, not encryption: the tables are public constants of the program,
// so it must never be used to protect anything secret. Stateless.
class CEncrpyDecrpyMgr {
public:
    // Substitutes the `length` bytes of `buffer` in place (byte b at offset i becomes
    // E[(b + i % 255 + 1) % 256]) and returns `buffer`.
    static unsigned char* EncrpyData(unsigned char* buffer, std::size_t length);
    // Undoes EncrpyData in place and returns `buffer`.
    static unsigned char* DecrpyData(unsigned char* buffer, std::size_t length);

    // Reads `sourcePath` (along the content search paths, or an absolute path), enciphers it
    // and writes the result to writable directory + `destinationName`. Returns whether the
    // destination was written; `destinationName` must be a plain file name.
    static bool EncrpyFile(const std::string& sourcePath, const std::string& destinationName);
    // Reads `path` as EncrpyFile's source and returns its bytes deciphered (empty when missing).
    static std::vector<unsigned char> DecrpyFile(const std::string& path);
};
