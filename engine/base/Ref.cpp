/*
 * Keeps each object's reference count, deleting the object when it reaches zero, and an atomic
 * tally of the objects alive.
 */
#include "engine/base/Ref.hpp"

#include "engine/base/AutoreleasePool.hpp"

#include <atomic>
#include <cassert>

namespace eng {

namespace {
std::atomic<std::size_t> g_liveRefs{0};
}

Ref::Ref() { ++g_liveRefs; }

Ref::~Ref() { --g_liveRefs; }

void Ref::retain()
{
    assert(m_refCount > 0);
    ++m_refCount;
}

void Ref::release()
{
    assert(m_refCount > 0);
    if (--m_refCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    // The count stays as it is: the pool takes over the reference.
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

std::size_t Ref::liveCount() { return g_liveRefs.load(); }

} // namespace eng
