#include "data/SaveFileDump.hpp"

#include "data/GameConfig.hpp"
#include "data/JsonText.hpp"
#include "data/SaveFileIo.hpp"
#include "data/SaveFileNames.hpp"
#include "engine/base/FileUtils.hpp"

#include <sys/stat.h>

namespace {

Json::Value dumpFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Json::Value();
    std::vector<unsigned char> bytes = SaveFileIo::read(path);
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    Json::Value tree;
    // Unlike the game's own reads, the dump shows a damaged file as damaged. JSON text is
    // UTF-8: other bytes would come out of the dump's writer as U+FFFD, folding distinct
    // member names into one, and the dump must stay strict JSON.
    const char* end = begin + bytes.size();
    if (!JsonText::parse(begin, end, tree) || !JsonText::isUtf8(begin, end)) return Json::Value("unparseable");
    return tree;
}

} // namespace

Json::Value SaveFileDump::props()
{
    const GameConfig* config = GameConfig::getInstance();
    Json::Value props(Json::objectValue);
    props["coins"] = config->getPropNum(PROP_COIN);
    props["refresh"] = config->getPropNum(PROP_REFRESH);
    props["bomb"] = config->getPropNum(PROP_BOMB);
    props["switch"] = config->getPropNum(PROP_SWITCH);
    return props;
}

Json::Value SaveFileDump::files()
{
    const std::string& directory = eng::FileUtils::getInstance().getWritablePath();
    Json::Value files(Json::objectValue);
    for (const char* name : {SaveFileName::kStore, SaveFileName::kProfile, SaveFileName::kSnapshot}) {
        files[name] = dumpFile(directory + name);
    }
    return files;
}
