#pragma once

#include <json/json.h>

#include <string>
#include <vector>

// The two primitives every save file goes through. Stateless.
class GameSaveData {
public:
    // Reads directory + fileName and parses it as JSON (comments allowed). A missing or empty
    // file gives a null value. A file that does not parse gives the object the parser had
    // built up to the error, or a null value when that is not an object. With `decipher` the
    // bytes are first passed through CEncrpyDecrpyMgr::DecrpyData. Never throws.
    static Json::Value readJsonData(const std::string& directory, const std::string& fileName,
                                    bool decipher);
    // What readJsonData makes of a file's bytes. `whole` is set when there is nothing to read
    // or the tree holds all of the file (JsonText::parseWhole), so writing it back loses nothing.
    static Json::Value parseSaveText(const std::vector<unsigned char>& bytes, bool& whole);

    // Replaces writable directory + fileName with exactly the bytes of `text`, crash-safely
    // (see SaveFileIo) and under the save directory's lock (SaveFileLock), on the calling
    // thread. The game's own saves go through GameConfig::saveAction instead. With `compress` the file
    // instead holds the text's length as an unsigned 64-bit little-endian number followed by
    // the text compressed with zlib, or nothing when compression fails. Returns whether the
    // file was replaced; on false the previous file is untouched and the debug log says why
    // ("save failed: ..."). `fileName` must be a plain name inside the directory.
    static bool writeJsonToFile(const std::string& text, const std::string& fileName,
                                bool compress);
};
