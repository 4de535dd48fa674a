#include "data/SaveWriter.hpp"

#include "data/GameSaveData.hpp"
#include "data/JsonText.hpp"
#include "data/SafeJson.hpp"
#include "data/SaveFileLock.hpp"
#include "data/SaveFileNames.hpp"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <unistd.h>

const char* const SaveWriter::kPendingName = "Saves.pending";

namespace {

// A write that fails for a reason other than the system refusing it (an interrupted or busy
// device) is tried this often in all.
constexpr int kWriteAttempts = 3;
constexpr long kRetryPauseNanoseconds = 20L * 1000 * 1000;

const char* const kPendingFiles = "files";

// A member the game reads its values from: missing, or an object.
bool isObjectOrMissing(const Json::Value& tree, const char* member)
{
    const Json::Value& value = SafeJson::member(tree, member);
    return value.isNull() || value.isObject();
}

// A profile member the game cannot read would be lost with the value the game writes in its
// place: a counter that is no balance, a flag that is no flag, a theme list with something else.
bool hasProfileShape(const Json::Value& tree)
{
    if (!tree.isObject() || !isObjectOrMissing(tree, SaveFileName::kProfileMember)) return false;
    const Json::Value& user = SafeJson::member(tree, SaveFileName::kProfileMember);
    for (const char* counter : ProfileKey::kCounters) {
        const Json::Value& value = SafeJson::member(user, counter);
        int n = 0;
        if (!value.isNull() && !(SafeJson::readInt(value, n) && n >= 0)) return false;
    }
    bool flag = false;
    const Json::Value& isNew = SafeJson::member(user, ProfileKey::kIsNew);
    if (!isNew.isNull() && !SafeJson::readBool(isNew, flag)) return false;
    const Json::Value& themes = SafeJson::member(user, ProfileKey::kThemes);
    if (themes.isNull()) return true;
    if (!themes.isArray()) return false;
    for (int i = 0; i < SafeJson::size(themes); ++i) {
        int theme = 0;
        if (!SafeJson::readInt(SafeJson::element(themes, i), theme)) return false;
    }
    return true;
}

// Replaces a file, trying again after errors that are not the system refusing the write.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& why)
{
    for (int attempt = 1;; ++attempt) {
        if (SaveFileIo::replace(path, bytes, &why)) return true;
        const int error = errno;
        if (SaveFileIo::isRefusal(error) || attempt >= kWriteAttempts) return false;
        timespec pause{0, kRetryPauseNanoseconds};
        ::nanosleep(&pause, nullptr);
    }
}

std::string textOf(const std::vector<unsigned char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Finishes the pending save a stopped process left in `directory`: every file it names gets
// the text it holds. False (with the reason in the log) when that cannot be done now; the
// pending save then stays for the next try.
bool finishPendingSave(const std::string& directory, SaveOutcome& outcome)
{
    const std::string path = directory + SaveWriter::kPendingName;
    SaveFileIo::Stamp stamp;
    std::vector<unsigned char> bytes = SaveFileIo::read(path, &stamp);
    if (!stamp.exists || !stamp.regular) return true;

    Json::Value tree;
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    const bool whole = JsonText::parseWhole(begin, begin + bytes.size(), tree);
    const Json::Value& files = SafeJson::member(tree, kPendingFiles);
    bool usable = whole && files.isObject();
    for (int id = 0; usable && id < kSaveFileCount; ++id) {
        const Json::Value& text = SafeJson::member(files, SaveWriter::fileName(static_cast<SaveFileId>(id)));
        usable = text.isNull() || text.isString();
    }
    if (!usable) {
        // Not one this game wrote whole: keep it for a person to look at, and go on without it.
        std::string why;
        SaveFileIo::keepCopy(path, textOf(bytes), &why);
        ::unlink(path.c_str());
        outcome.log.push_back("unusable pending save \"" + path + "\" set aside as \"" + SaveFileIo::badCopyName(path) +
                              "\"");
        return true;
    }
    for (int id = 0; id < kSaveFileCount; ++id) {
        const std::string name = SaveWriter::fileName(static_cast<SaveFileId>(id));
        const Json::Value& text = SafeJson::member(files, name);
        if (!text.isString()) continue;
        const std::string wanted = text.asString();
        if (textOf(SaveFileIo::read(directory + name)) == wanted) continue;
        std::string why;
        if (!replaceFile(directory + name, wanted, why)) {
            outcome.log.push_back("save failed: \"" + directory + name + "\" kept as it was (" + why +
                                  "); an unfinished save waits in \"" + path + "\"");
            outcome.why = why;
            return false;
        }
    }
    ::unlink(path.c_str());
    SaveFileIo::syncDirectory(directory);
    outcome.log.push_back("an unfinished save in \"" + path + "\" was finished");
    return true;
}

// One file of the job as read under the lock.
struct Part {
    SaveFileId id;
    std::string path;
    std::vector<unsigned char> bytes;
    SaveFileIo::Stamp stamp;
    Json::Value tree;
    bool readable = true;
    std::string text;
};

void fillOutcome(SaveOutcome& outcome, const std::vector<Part>& parts, bool written)
{
    for (const Part& part : parts) {
        SaveOutcome::File& file = outcome.files[part.id];
        file.known = true;
        file.tree = part.tree;
        file.stamp = written ? SaveFileIo::stamp(part.path) : part.stamp;
    }
}

// Puts back the files of `parts` before `failed` as they were before the job: their old bytes,
// or no file where there was none. False when one of them cannot be put back.
bool putBack(const std::vector<Part*>& parts, std::size_t failed)
{
    bool all = true;
    for (std::size_t i = 0; i < failed; ++i) {
        const Part& part = *parts[i];
        std::string why;
        if (part.stamp.exists && part.stamp.regular) {
            all = replaceFile(part.path, textOf(part.bytes), why) && all;
        } else if (::unlink(part.path.c_str()) != 0 && errno != ENOENT) {
            all = false;
        }
    }
    return all;
}

} // namespace

const char* SaveWriter::fileName(SaveFileId file)
{
    switch (file) {
    case SAVE_STORE: return SaveFileName::kStore;
    case SAVE_PROFILE: return SaveFileName::kProfile;
    case SAVE_SNAPSHOT: return SaveFileName::kSnapshot;
    }
    return "";
}

bool SaveWriter::hasGameShape(SaveFileId file, const Json::Value& tree)
{
    switch (file) {
    case SAVE_STORE: return tree.isObject() && isObjectOrMissing(tree, SaveFileName::kStoreMember);
    case SAVE_PROFILE: return hasProfileShape(tree);
    case SAVE_SNAPSHOT: return tree.isObject() && isObjectOrMissing(tree, SaveFileName::kSnapshotMember);
    }
    return false;
}

SaveOutcome SaveWriter::run(const SaveJob& job)
{
    SaveOutcome outcome;
    const std::string& directory = job.directory;
    SaveFileLock lock(SaveFileLock::directoryLock(directory), job.lockWaitSeconds);
    outcome.locked = lock.isHeld();
    if (!lock.isHeld()) outcome.log.push_back(lock.failure());

    // Under the lock no other writer is between creating and renaming its temporary file, so
    // any left over belong to writers that were stopped.
    if (lock.isHeld()) {
        for (int id = 0; id < kSaveFileCount; ++id) {
            if (!job.sweep && job.changes[id].empty()) continue;
            const std::string path = directory + fileName(static_cast<SaveFileId>(id));
            SaveFileIo::removeStaleTemporaryFiles(path);
            if (job.sweep) SaveFileIo::removeStaleTemporaryFiles(SaveFileIo::badCopyName(path));
        }
        if (job.sweep) SaveFileIo::removeStaleTemporaryFiles(directory + kPendingName);
    }

    std::vector<Part> parts;
    for (int id = 0; id < kSaveFileCount; ++id) {
        if (job.changes[id].empty()) continue;
        Part part;
        part.id = static_cast<SaveFileId>(id);
        part.path = directory + fileName(part.id);
        parts.push_back(std::move(part));
    }

    if (!finishPendingSave(directory, outcome)) {
        outcome.status = SaveOutcome::FAILED;
        return outcome;
    }

    // Each change is made to the file as it is on disk now.
    for (Part& part : parts) {
        part.bytes = SaveFileIo::read(part.path, &part.stamp);
        bool whole = false;
        part.tree = GameSaveData::parseSaveText(part.bytes, whole);
        part.readable = whole && (part.tree.isNull() || hasGameShape(part.id, part.tree));
    }
    std::vector<Json::Value> trees;
    for (const Part& part : parts) {
        Json::Value tree = part.tree;
        for (const SaveAction::Change& change : job.changes[part.id]) {
            const SaveRefusal refusal = change(tree);
            if (refusal == REFUSAL_NONE) continue;
            outcome.status = SaveOutcome::REFUSED;
            outcome.refusal = refusal;
            fillOutcome(outcome, parts, false);
            return outcome;
        }
        trees.push_back(std::move(tree));
    }
    if (parts.empty()) return outcome;
    // A file the action leaves as it is, byte for byte, is not written again.
    std::vector<Part*> changed;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i].text = JsonText::styled(trees[i]);
        if (!parts[i].stamp.regular || parts[i].text != textOf(parts[i].bytes)) changed.push_back(&parts[i]);
    }

    // A file the game cannot read as a whole is replaced only once its bytes are kept.
    for (const Part* part : changed) {
        if (part->readable || part->bytes.empty()) continue;
        const std::string bad = SaveFileIo::badCopyName(part->path);
        std::string why;
        if (!SaveFileIo::keepCopy(part->path, textOf(part->bytes), &why)) {
            outcome.log.push_back("unreadable save file \"" + part->path + "\" could not be kept (" + why +
                                  "): not replaced");
            outcome.log.push_back("save failed: \"" + part->path + "\" kept as it was (" + why + ")");
            outcome.status = SaveOutcome::FAILED;
            outcome.why = why;
            fillOutcome(outcome, parts, false);
            return outcome;
        }
        outcome.log.push_back("unreadable save file \"" + part->path + "\" kept as \"" + bad + "\"");
    }

    const std::string pending = directory + kPendingName;
    if (changed.size() > 1) {
        Json::Value record(Json::objectValue);
        Json::Value& files = record[kPendingFiles];
        for (const Part* part : changed) files[fileName(part->id)] = part->text;
        std::string why;
        if (!replaceFile(pending, JsonText::styled(record), why)) {
            outcome.log.push_back("save failed: \"" + pending + "\" kept as it was (" + why + ")");
            outcome.status = SaveOutcome::FAILED;
            outcome.why = why;
            fillOutcome(outcome, parts, false);
            return outcome;
        }
    }
    for (std::size_t i = 0; i < changed.size(); ++i) {
        std::string why;
        if (replaceFile(changed[i]->path, changed[i]->text, why)) continue;
        outcome.log.push_back("save failed: \"" + changed[i]->path + "\" kept as it was (" + why + ")");
        outcome.why = why;
        if (changed.size() > 1 && !putBack(changed, i)) {
            // Some file could not be put back: the pending save stays, and the next save or
            // launch finishes the action instead.
            for (std::size_t j = 0; j < parts.size(); ++j) parts[j].tree = trees[j];
            fillOutcome(outcome, parts, true);
            return outcome;
        }
        ::unlink(pending.c_str());
        outcome.status = SaveOutcome::FAILED;
        fillOutcome(outcome, parts, false);
        return outcome;
    }
    if (changed.size() > 1) {
        ::unlink(pending.c_str());
        SaveFileIo::syncDirectory(directory);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i].tree = std::move(trees[i]);
    fillOutcome(outcome, parts, true);
    return outcome;
}
