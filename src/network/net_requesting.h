#pragma once
// The retry pool: every request that expects an answer waits here under its
// session number until the answer comes. Its framed bytes are resent
// unchanged while no answer comes, and the entry is dropped silently after
// its REQUEST_MAX_SENDS-th send; the callback runs at most once.
//
// Timing, in ticks of the pool (one a second, only while scheduled): an entry
// is filed with `time` REQUEST_RESEND_TICKS; each tick takes one off, and
// when it falls below 0 the entry is resent (time back to 5) or, after its
// fifth send, dropped. So resends come on the 6th, 12th, 18th and 24th tick
// after filing and the drop on the 30th. A stopped pool does not age.
//
// Whoever waits on a request without owning its answer (a screen that dimmed
// the button it was sent from) watches its entry: the watch runs once when the
// entry leaves the pool for any reason, before its answer is read.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/Value.h"
#include "engine/scheduler/Scheduler.h"
#include "network/net_owner.h"

inline constexpr int REQUEST_RESEND_TICKS = 5;
inline constexpr int REQUEST_MAX_SENDS = 5;
inline constexpr double REQUEST_TICK_SECONDS = 1.0;

// Reads an answer's body (the codec decodes it and closes its session) and, when
// `deliver` holds, hands the decoded answer on; with `deliver` false it only reads.
using AnswerReader = std::function<void(std::string_view body, bool deliver)>;
using GiveUpCallback = std::function<void()>;  // the pool dropped or cleared the request unanswered

class net_requesting {
public:
    struct Entry {
        int sendcount = 1;
        int time = REQUEST_RESEND_TICKS;
        std::string package;  // the framed bytes as first encoded
        Owner owner;
        AnswerReader reader;    // reads only, once the owner is gone
        GiveUpCallback giveUp;  // emptied once the owner is gone
        struct Watch {
            Owner owner;
            std::function<void()> left;
        };
        std::vector<Watch> watches;  // told when the entry leaves, while their owners live
    };

    // What the pool needs of the session: writing bytes, and forgetting a
    // session whose answer will no longer be awaited (so that a late answer
    // is refused by the codec instead of decoded).
    struct Transport {
        std::function<void(const std::string& frame)> send;
        std::function<void(int64_t session)> forget;
        std::function<void()> forgetAll;
    };

    static net_requesting& getInstance();  // the Game's pool

    net_requesting() = default;
    ~net_requesting();
    net_requesting(const net_requesting&) = delete;
    net_requesting& operator=(const net_requesting&) = delete;

    void setTransport(Transport transport) { transport_ = std::move(transport); }

    // Files a new entry (sendcount 1, time 5); one under the same number is replaced.
    void registerRequesting(int64_t session, std::string package, Owner owner, AnswerReader reader,
                            GiveUpCallback giveUp = {});
    // Removes the entry, then has its reader read the answer's body, delivering it while the owner
    // lives. False when no entry waits under the number (the caller reads the body itself).
    bool exeResponse(int64_t session, std::string_view body);
    // Forgets one entry without running its callbacks (its watches run), and its session in the codec.
    void cancelRequest(int64_t session);
    // Runs `left` once when the entry of `session` leaves the pool: answered (before the answer
    // is read), given up, cleared, cancelled or replaced; never once `owner` is gone. False, and
    // nothing kept, when no entry waits under the number.
    bool watch(int64_t session, Owner owner, std::function<void()> left);
    // Writes every entry again at once, in session order; time 5, sendcount + 1.
    void sendAllRequestAgain();
    // Forgets every entry; no answer callback runs, the give-up callbacks of live owners do.
    void clearAllRequest();

    void schedule();    // starts the 1 s tick unless it runs
    void unschedule();  // stops it
    bool isScheduled() const { return tick_.isScheduled(); }

    void tick();  // one tick of the pool (the scheduled body)

    const std::map<int64_t, Entry>& requestingPool() const { return requestingPool_; }

private:
    void send(const std::string& frame) const;
    static void giveUp(Entry& entry);
    static void tellLeft(std::vector<Entry::Watch> watches);

    std::map<int64_t, Entry> requestingPool_;
    engine::TimerHandle tick_;
    Transport transport_;
};
