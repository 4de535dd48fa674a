#include "data/SaveFile.hpp"

#include "data/GameSaveData.hpp"
#include "engine/base/FileUtils.hpp"

#include <algorithm>

SaveFile::SaveFile(const char* name) : m_name(name) {}

void SaveFile::refresh(const std::string& path)
{
    if (m_cached && m_trusted && path == m_path && SaveFileIo::stamp(path) == m_stamp) return;
    SaveFileIo::Stamp stamp;
    std::vector<unsigned char> bytes = SaveFileIo::read(path, &stamp);
    bool whole = false;
    m_disk = GameSaveData::parseSaveText(bytes, whole);
    m_path = path;
    m_stamp = stamp;
    m_trusted = SaveFileIo::isSettled(stamp);
    m_cached = true;
    m_viewMade = false;
}

const Json::Value& SaveFile::tree()
{
    // The file on disk may hold a save of ours already while we have not heard of it: read
    // again only once none is under way.
    if (m_pending.empty() || !m_cached) refresh(eng::FileUtils::getInstance().getWritablePath() + m_name);
    if (m_pending.empty()) return m_disk;
    if (!m_viewMade) {
        m_view = m_disk;
        for (const auto& save : m_pending) {
            // A change the copy refuses is left out here; the save itself decides on the disk.
            for (const SaveAction::Change& change : save.second) {
                Json::Value attempt = m_view;
                if (change(attempt) == REFUSAL_NONE) m_view = std::move(attempt);
            }
        }
        m_viewMade = true;
    }
    return m_view;
}

void SaveFile::addPending(std::uint64_t ticket, std::vector<SaveAction::Change> changes)
{
    // The copy the changes go on top of: the file as it is before the save.
    if (m_pending.empty()) refresh(eng::FileUtils::getInstance().getWritablePath() + m_name);
    m_pending.emplace_back(ticket, std::move(changes));
    m_viewMade = false;
}

void SaveFile::settle(std::uint64_t ticket, bool known, const Json::Value& tree, const SaveFileIo::Stamp& stamp)
{
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [ticket](const auto& save) { return save.first == ticket; }),
                    m_pending.end());
    m_viewMade = false;
    if (!known) {
        // The save could not even read the file: read it again when next asked.
        m_cached = false;
        return;
    }
    m_disk = tree;
    m_path = eng::FileUtils::getInstance().getWritablePath() + m_name;
    m_stamp = stamp;
    m_trusted = SaveFileIo::isSettled(stamp);
    m_cached = true;
}

void SaveFile::forget()
{
    m_cached = false;
    m_trusted = false;
    m_disk = Json::Value();
    m_path.clear();
    m_stamp = SaveFileIo::Stamp();
    m_pending.clear();
    m_view = Json::Value();
    m_viewMade = false;
}
