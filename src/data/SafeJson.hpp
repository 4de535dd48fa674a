#pragma once

// The data layer reads its trees through the engine's type-checked access, which the content
// readers share.
#include "engine/base/SafeJson.hpp"

using SafeJson = eng::SafeJson;
