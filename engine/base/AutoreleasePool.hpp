#pragma once

#include <vector>

namespace eng {

class Ref;

// Holds one pending release per autoreleased object. The director drains it after every
// frame, so an object created during a frame lives at least until the frame ends.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    // Takes over one reference of the object; it is released at the next drain.
    void addObject(Ref* object);
    // Releases every queued object (objects autoreleased while draining wait for the next drain).
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

} // namespace eng
