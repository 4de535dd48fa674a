#include "data/GameSaveData.hpp"

#include "data/CEncrpyDecrpyMgr.hpp"
#include "data/JsonText.hpp"
#include "data/SaveFileIo.hpp"
#include "engine/base/FileUtils.hpp"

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
    if (bytes.empty()) return Json::Value();
    if (decipher) CEncrpyDecrpyMgr::DecrpyData(bytes.data(), bytes.size());

    const char* begin = reinterpret_cast<const char*>(bytes.data());
    Json::Value tree;
    if (JsonText::parse(begin, begin + bytes.size(), tree)) return tree;
    // A file cut short still holds the members before the cut; the next write keeps them.
    // Anything but an object is of no use to the callers, which all expect an object.
    return tree.isObject() ? tree : Json::Value();
}

bool GameSaveData::writeJsonToFile(const std::string& text, const std::string& fileName,
                                   bool compress)
{
    if (!SaveFileIo::isPlainFileName(fileName)) return false;
    const std::string path = eng::FileUtils::getInstance().getWritablePath() + fileName;
    return SaveFileIo::replace(path, compress ? compressedForm(text) : text);
}
