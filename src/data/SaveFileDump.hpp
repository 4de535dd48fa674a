#pragma once

#include <json/json.h>

// The data layer's part of the automation state dump: the profile counters and the parsed
// save files, in the dump's field layout. Read only; never changes a file.
class SaveFileDump {
public:
    // {"coins", "refresh", "bomb", "switch"}: the profile counters (0 before a profile exists).
    static Json::Value props();
    // {"UserDefualt.dat", "UserData.dat", "GameData.dat"}: each file of the writable directory
    // as its parsed tree, null when the file is missing, "unparseable" when it is not JSON.
    static Json::Value files();
};
