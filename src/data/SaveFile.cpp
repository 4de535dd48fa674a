/*
 * Keeps one parsed save file in memory and rereads it when its stamp on disk differs or was too
 * fresh to rely on. Both tree() and update() go through refresh(), which sets the tree, its stamp
 * and the readable flag together; update() then edits a copy, writes it and adopts it as the new
 * cached state.
 */
#include "data/SaveFile.hpp"

#include "data/GameSaveData.hpp"
#include "data/JsonText.hpp"
#include "data/SaveFileLock.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"

SaveFile::SaveFile(const char* name, ShapeCheck hasGameShape) : m_name(name), m_hasGameShape(hasGameShape) {}

std::string SaveFile::badCopyName(const std::string& name)
{
    return name + ".bad";
}

void SaveFile::refresh(const std::string& path)
{
    if (m_cached && m_trusted && path == m_path && SaveFileIo::stamp(path) == m_stamp) return;
    SaveFileIo::Stamp stamp;
    std::vector<unsigned char> bytes = SaveFileIo::read(path, &stamp);
    bool whole = false;
    m_tree = GameSaveData::parseSaveText(bytes, whole);
    // A null tree skips the shape check, so a file without content is not taken for one of the
    // wrong shape.
    m_readable = whole && (m_tree.isNull() || m_hasGameShape(m_tree));
    m_path = path;
    m_stamp = stamp;
    m_trusted = SaveFileIo::isSettled(stamp);
    m_cached = true;
}

const Json::Value& SaveFile::tree()
{
    refresh(eng::FileUtils::getInstance().getWritablePath() + m_name);
    // The reference is to m_tree itself, so a later tree(), update() or forget() can change what
    // it shows.
    return m_tree;
}

bool SaveFile::update(const std::function<void(Json::Value& tree)>& change)
{
    const std::string path = eng::FileUtils::getInstance().getWritablePath() + m_name;
    SaveFileLock lock(path);
    // Must follow the lock: a tree read earlier could miss another process's write.
    refresh(path);
    if (!m_readable) {
        // Once the copy is made the file may be replaced: its bytes are in the copy. Without
        // the copy the write goes ahead all the same, as the game cannot use the file anyway.
        std::vector<unsigned char> bytes = SaveFileIo::read(path);
        const std::string bad = badCopyName(path);
        std::string why;
        if (SaveFileIo::replace(bad, std::string(bytes.begin(), bytes.end()), &why)) {
            eng::Log::write("unreadable save file \"%s\" kept as \"%s\"", path.c_str(), bad.c_str());
        } else {
            eng::Log::write("unreadable save file \"%s\" could not be kept (%s)", path.c_str(), why.c_str());
        }
    }
    // Editing a copy keeps m_tree matching m_stamp until the write has succeeded.
    Json::Value tree = m_tree;
    change(tree);
    if (!GameSaveData::writeJsonToFile(JsonText::styled(tree), m_name, false)) {
        forget();
        return false;
    }
    m_tree = std::move(tree);
    // Taken while the lock is still held, so another process using the lock cannot replace the
    // file first.
    m_stamp = SaveFileIo::stamp(path);
    m_trusted = SaveFileIo::isSettled(m_stamp);
    m_readable = true;
    return true;
}

void SaveFile::forget()
{
    m_cached = false;
    m_trusted = false;
    m_tree = Json::Value();
    m_readable = true;
    m_path.clear();
    m_stamp = SaveFileIo::Stamp();
}
