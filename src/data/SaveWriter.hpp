#pragma once

#include "data/SaveAction.hpp"
#include "data/SaveFileIo.hpp"
#include "data/SaveFileLock.hpp"

#include <json/json.h>

#include <array>
#include <string>
#include <vector>

// What one save asks of the disk: the changes of one action to each save file of a writable
// directory (none for a file it leaves alone).
struct SaveJob {
    // The writable directory, ending in '/'.
    std::string directory;
    std::array<std::vector<SaveAction::Change>, kSaveFileCount> changes;
    // Also removes every temporary file that killed writers left in the directory (at launch).
    bool sweep = false;
    // How long to wait for another process to let the directory's lock go.
    double lockWaitSeconds = SaveFileLock::kWaitSeconds;
};

// What became of a save.
struct SaveOutcome {
    enum Status {
        WRITTEN,  // every file of the action holds its change (or will: see SaveWriter)
        REFUSED,  // the files on disk refuse the action (`refusal`); nothing was written
        FAILED,   // the system refused a write (`why`); nothing of the action was written
    };
    Status status = WRITTEN;
    SaveRefusal refusal = REFUSAL_NONE;
    std::string why;
    // Lines for the game's debug log, in order (the writer may run on a thread of its own).
    std::vector<std::string> log;
    // Whether the save had the directory's lock (false: another process kept it too long).
    bool locked = true;
    // Each file of the action as it is on disk after the save (known when it could be read).
    struct File {
        bool known = false;
        Json::Value tree;
        SaveFileIo::Stamp stamp;
    };
    std::array<File, kSaveFileCount> files;
};

// Carries out saves on the disk, one at a time, each under the lock of the save directory.
//
// A save reads each file it changes as it is on disk now, makes its changes to that tree and
// writes the result back in the styled form (SaveFileIo::replace: never a cut file). A file the
// game cannot read as a whole is kept first with SaveFileIo::keepCopy, and is not replaced when
// its copy cannot be kept. An action that changes two files or more is first written whole to
// the directory's pending save ("Saves.pending": the new text of each file), then file by file,
// and the pending save removed: a process stopped in between leaves the pending save, which the
// next save of any process (or the next launch) finishes before anything else, so an action is
// never found half done. A write refused half way puts back the files written before it.
class SaveWriter {
public:
    static SaveOutcome run(const SaveJob& job);

    // The file name of a save file, and of the pending save of a directory.
    static const char* fileName(SaveFileId file);
    static const char* const kPendingName;
    // Whether a tree read as a whole has the shape the game keeps its values in; a file that
    // parses but fails this is unreadable to the game and is kept as "<name>.bad" before it
    // is replaced.
    static bool hasGameShape(SaveFileId file, const Json::Value& tree);
};
