#pragma once

#include <cstddef>

namespace eng {

// Intrusive reference count. An object starts with one reference held by whoever constructed
// it; `autorelease()` hands that reference to the autorelease pool, which drops it when the
// pool is drained after the frame. Whoever wants to keep the object beyond that retains it
// (a parent node retains its children, RefPtr retains what it points at).
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Adds one reference.
    void retain();
    // Drops one reference; deletes the object when the last one goes.
    void release();
    // Queues one release for the next drain of the autorelease pool and returns this.
    Ref* autorelease();

    unsigned int getReferenceCount() const { return m_refCount; }

    // Number of Ref objects alive in the process (for leak checks in tests).
    static std::size_t liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned int m_refCount = 1;
};

// Creates a T with `new`, runs its `init(args...)` and returns it autoreleased, or null when
// init fails (the object is then deleted). This is the usual factory body of `create`.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args)
{
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The same with another initialiser: `initialise(object)` runs it and tells whether it worked,
// e.g. createAutoreleasedBy<Sprite>([&](Sprite& s) { return s.initWithFile(file); }).
template <typename T, typename Initialise>
T* createAutoreleasedBy(Initialise&& initialise)
{
    T* object = new T();
    if (initialise(*object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace eng
