#pragma once

#include "data/SaveWriter.hpp"

#include <cstdint>
#include <functional>

// The save writer: one thread of the process that carries out saves (SaveWriter::run) in the
// order they were handed in, so that the game thread never waits on the disk or on another
// process's lock for longer than it chooses to.
//
// The game thread hands a save in, waits for it up to the wait limit (10 ms), and if it is not
// done by then goes on as if it were: the save stays queued, in its place, and is carried out
// all the same. A process that forks keeps its queue in the parent; the child starts with an
// empty one and a writer of its own.
class SaveQueue {
public:
    using Ticket = std::uint64_t;

    // How long the game thread waits for a save before it goes on without it.
    static constexpr double kWaitLimitSeconds = 0.010;

    // Queues a save; the ticket names it.
    static Ticket submit(SaveJob job);
    // Waits up to `seconds` for the save to be done; whether it is.
    static bool wait(Ticket ticket, double seconds);
    static bool isDone(Ticket ticket);
    // The outcome of a save that is done, handed out once (a default outcome otherwise).
    static SaveOutcome take(Ticket ticket);
    // Asks to be told (the notifier) when the save is done. False, and nothing asked, when it
    // is done already.
    static bool notifyWhenDone(Ticket ticket);
    // Waits up to `seconds` until every save handed in so far is done; whether they are.
    static bool waitForAll(double seconds);

    // Counts the save files written by the saves handed in from now on (a save handed in
    // before and still being written is not counted; what was counted before is let go), so
    // that the count does not depend on how fast the writer went. filesCounted() is how many
    // so far: wait for the saves first (waitForAll) to have all of them.
    static void countFilesFromNow();
    static long long filesCounted();

    // Called on the writer's thread when a save that notifyWhenDone names is done.
    static void setNotifier(std::function<void()> notifier);

    // The game thread's wait for a save (kWaitLimitSeconds unless set). Tests that must see
    // each save land before they look at the disk set it long; the game never changes it.
    static void setWaitLimit(double seconds);
    static double waitLimit();
};
