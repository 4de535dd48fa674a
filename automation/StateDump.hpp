#pragma once

#include <json/json.h>

class Session;

// The state dump of the automation contract: one JSON object describing the running game.
namespace StateDump {

Json::Value build(const Session& session);
// The "board" field alone (null when no board is on screen).
Json::Value board();
// The "layers" field: the game's own screens, dialogs and presentations in drawing order.
Json::Value layers();
// The "widgets" field: every visible named button and bitmap-font label, in drawing order.
Json::Value widgets();

} // namespace StateDump
