#pragma once

#include "engine/scene/Node.hpp"

namespace eng {

// The root of what the director runs; its content size is the visible window.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace eng
