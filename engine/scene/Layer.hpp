#pragma once

#include "engine/scene/Node.hpp"

namespace eng {

// A plain layer: a node the size of the visible window, anchored at its bottom-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

} // namespace eng
