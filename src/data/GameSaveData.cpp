#include "data/GameSaveData.hpp"

#include "data/CEncrpyDecrpyMgr.hpp"
#include "data/JsonText.hpp"
#include "data/SaveFileIo.hpp"
#include "data/SaveFileLock.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"

#include <cstdint>
#include <vector>

#include <zlib.h>

namespace {

// The compressed form; empty when zlib fails, as an empty file says "nothing saved".
std::string compressedForm(const std::string& text)
{
    uLongf capacity = compressBound(static_cast<uLong>(text.size()));
    std::vector<Bytef> packed(capacity);
    if (compress(packed.data(), &capacity, reinterpret_cast<const Bytef*>(text.data()),
                 static_cast<uLong>(text.size())) != Z_OK) {
        return std::string();
    }
    std::string bytes;
    std::uint64_t length = text.size();
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>((length >> (8 * i)) & 0xff));
    bytes.append(reinterpret_cast<const char*>(packed.data()), capacity);
    return bytes;
}

} // namespace

Json::Value GameSaveData::readJsonData(const std::string& directory, const std::string& fileName,
                                       bool decipher)
{
    // Read exactly where writeJsonToFile writes: a relative writable directory must not be
    // looked up along the content search paths.
    std::vector<unsigned char> bytes = SaveFileIo::read(directory + fileName);
    if (decipher) CEncrpyDecrpyMgr::DecrpyData(bytes.data(), bytes.size());
    bool whole = false;
    return parseSaveText(bytes, whole);
}

Json::Value GameSaveData::parseSaveText(const std::vector<unsigned char>& bytes, bool& whole)
{
    whole = bytes.empty();
    if (bytes.empty()) return Json::Value();
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    const char* end = begin + bytes.size();
    Json::Value tree;
    whole = JsonText::parseWhole(begin, end, tree);
    if (whole) return tree;
    // A file cut short still holds the members before the cut; the next write keeps them.
    // Anything but an object is of no use to the callers, which all expect an object.
    return tree.isObject() ? tree : Json::Value();
}

bool GameSaveData::writeJsonToFile(const std::string& text, const std::string& fileName,
                                   bool compress)
{
    if (!SaveFileIo::isPlainFileName(fileName)) return false;
    const std::string& directory = eng::FileUtils::getInstance().getWritablePath();
    const std::string path = directory + fileName;
    SaveFileLock lock(SaveFileLock::directoryLock(directory));
    if (!lock.isHeld()) eng::Log::line(lock.failure());
    // Under the lock no other writer is between creating and renaming its temporary file,
    // so any left over belong to writers that were killed.
    if (lock.isHeld()) SaveFileIo::removeStaleTemporaryFiles(path);
    std::string why;
    if (SaveFileIo::replace(path, compress ? compressedForm(text) : text, &why)) return true;
    eng::Log::write("save failed: \"%s\" kept as it was (%s)", path.c_str(), why.c_str());
    return false;
}
