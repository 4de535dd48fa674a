#include "data/SaveQueue.hpp"

#include "data/SaveFileIo.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <utility>

#include <pthread.h>
#include <unistd.h>

namespace {

// Everything the game thread and the writer share. Made once and never destroyed: the writer
// may still be waiting on it while the process exits.
struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<SaveQueue::Ticket, SaveJob>> queue;
    std::map<SaveQueue::Ticket, SaveOutcome> outcomes;
    std::set<SaveQueue::Ticket> notify;
    SaveQueue::Ticket next = 1;
    // Every save up to this ticket is done.
    SaveQueue::Ticket done = 0;
    // The process the writer thread runs in (0: none yet).
    pid_t writerProcess = 0;
    std::function<void()> notifier;
    // The files written by the saves from this ticket on (countFilesFromNow).
    SaveQueue::Ticket countFrom = 1;
    long long counted = 0;
};

Shared* shared = nullptr;
std::atomic<double> waitLimitSeconds {SaveQueue::kWaitLimitSeconds};

void beforeFork() { shared->mutex.lock(); }
void afterForkInParent() { shared->mutex.unlock(); }

// Only the forking thread goes on in the child: the writer is not there, and the saves
// queued are the parent's to make. The child starts afresh (a writer of its own on its first
// save); what was done stays known.
void afterForkInChild()
{
    new (&shared->mutex) std::mutex();
    new (&shared->changed) std::condition_variable();
    shared->queue.clear();
    shared->notify.clear();
    shared->done = shared->next - 1;
    shared->writerProcess = 0;
}

Shared& state()
{
    static Shared* made = [] {
        shared = new Shared();
        ::pthread_atfork(beforeFork, afterForkInParent, afterForkInChild);
        return shared;
    }();
    return *made;
}

// After another process has kept the lock past a save's whole wait, the saves queued behind
// that one wait this long only, until one has the lock again: a process that holds it for good
// (hung) must not hold each of them up for the whole wait, past what the app has to leave.
constexpr double kShortLockWaitSeconds = 0.05;

void writerLoop(Shared* s)
{
    bool lockKeptElsewhere = false;
    std::unique_lock<std::mutex> guard(s->mutex);
    for (;;) {
        s->changed.wait(guard, [s] { return !s->queue.empty(); });
        std::pair<SaveQueue::Ticket, SaveJob> item = std::move(s->queue.front());
        s->queue.pop_front();
        guard.unlock();
        if (lockKeptElsewhere) item.second.lockWaitSeconds = std::min(item.second.lockWaitSeconds, kShortLockWaitSeconds);
        const long long writtenBefore = SaveFileIo::writeCountOnThisThread();
        SaveOutcome outcome = SaveWriter::run(item.second);
        const long long written = SaveFileIo::writeCountOnThisThread() - writtenBefore;
        lockKeptElsewhere = !outcome.locked;
        guard.lock();
        if (item.first >= s->countFrom) s->counted += written;
        s->outcomes[item.first] = std::move(outcome);
        s->done = item.first;
        const bool told = s->notify.erase(item.first) > 0;
        std::function<void()> notifier = s->notifier;
        s->changed.notify_all();
        if (told && notifier) {
            guard.unlock();
            notifier();
            guard.lock();
        }
    }
}

template <typename Predicate>
bool waitUntil(Shared& s, std::unique_lock<std::mutex>& guard, double seconds, Predicate done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    return s.changed.wait_until(guard, deadline, done);
}

} // namespace

SaveQueue::Ticket SaveQueue::submit(SaveJob job)
{
    Shared& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    if (s.writerProcess != ::getpid()) {
        s.writerProcess = ::getpid();
        std::thread(writerLoop, &s).detach();
    }
    const Ticket ticket = s.next++;
    s.queue.emplace_back(ticket, std::move(job));
    s.changed.notify_all();
    return ticket;
}

bool SaveQueue::wait(Ticket ticket, double seconds)
{
    Shared& s = state();
    std::unique_lock<std::mutex> guard(s.mutex);
    return waitUntil(s, guard, seconds, [&s, ticket] { return s.done >= ticket; });
}

bool SaveQueue::isDone(Ticket ticket)
{
    Shared& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    return s.done >= ticket;
}

SaveOutcome SaveQueue::take(Ticket ticket)
{
    Shared& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    auto found = s.outcomes.find(ticket);
    if (found == s.outcomes.end()) return SaveOutcome();
    SaveOutcome outcome = std::move(found->second);
    s.outcomes.erase(found);
    return outcome;
}

bool SaveQueue::notifyWhenDone(Ticket ticket)
{
    Shared& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    if (s.done >= ticket) return false;
    s.notify.insert(ticket);
    return true;
}

bool SaveQueue::waitForAll(double seconds)
{
    Shared& s = state();
    std::unique_lock<std::mutex> guard(s.mutex);
    const Ticket last = s.next - 1;
    return waitUntil(s, guard, seconds, [&s, last] { return s.done >= last; });
}

void SaveQueue::countFilesFromNow()
{
    Shared& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    s.countFrom = s.next;
    s.counted = 0;
}

long long SaveQueue::filesCounted()
{
    Shared& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    return s.counted;
}

void SaveQueue::setNotifier(std::function<void()> notifier)
{
    Shared& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    s.notifier = std::move(notifier);
}

void SaveQueue::setWaitLimit(double seconds) { waitLimitSeconds.store(seconds); }

double SaveQueue::waitLimit() { return waitLimitSeconds.load(); }
