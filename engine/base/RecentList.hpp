#pragma once

#include <cstddef>
#include <vector>

namespace eng {

// The most recent entries of a record that would otherwise grow for as long as the program
// runs (sounds started, host calls, log lines): at most `capacity` of them are kept, oldest
// first, and the ones let go are counted. Once full, the oldest tenth is let go at a time,
// so a push costs a constant amount on average and the kept ones stay one plain vector. The
// vector takes its full size at the first push, so a long run never reallocates it.
template <typename T>
class RecentList {
public:
    static constexpr std::size_t kDefaultCapacity = 10000;

    explicit RecentList(std::size_t capacity = kDefaultCapacity) : m_capacity(capacity > 0 ? capacity : 1) {}

    // Appends an entry, letting the oldest ones go when the list is full.
    void push(T entry)
    {
        if (m_entries.capacity() < m_capacity) m_entries.reserve(m_capacity);
        if (m_entries.size() >= m_capacity) {
            std::size_t drop = m_capacity / 10 > 0 ? m_capacity / 10 : 1;
            m_entries.erase(m_entries.begin(), m_entries.begin() + static_cast<std::ptrdiff_t>(drop));
            m_dropped += drop;
        }
        m_entries.push_back(std::move(entry));
    }
    // Forgets every entry and the count of dropped ones.
    void clear()
    {
        m_entries.clear();
        m_dropped = 0;
    }
    // The entries kept, oldest first.
    const std::vector<T>& entries() const { return m_entries; }
    // How many entries were let go since the list was made or cleared.
    std::size_t dropped() const { return m_dropped; }
    std::size_t capacity() const { return m_capacity; }

private:
    std::size_t m_capacity;
    std::vector<T> m_entries;
    std::size_t m_dropped = 0;
};

} // namespace eng
