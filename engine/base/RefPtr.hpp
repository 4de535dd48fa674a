#pragma once

#include <utility>

namespace eng {

// RAII holder of one reference: retains what it is given, releases it when reset or destroyed.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : m_object(object) // NOLINT: implicit on purpose, like a raw pointer
    {
        if (m_object) m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~RefPtr() { reset(); }

    // Retains the new object before releasing the old one, so assigning a holder to itself
    // (or to one of the same object) keeps the object alive.
    RefPtr& operator=(const RefPtr& other)
    {
        if (this != &other) reset(other.m_object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    void reset(T* object = nullptr)
    {
        if (object) object->retain();
        T* old = std::exchange(m_object, object);
        if (old) old->release();
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const T* other) const { return m_object == other; }
    bool operator!=(const T* other) const { return m_object != other; }

private:
    T* m_object = nullptr;
};

} // namespace eng
