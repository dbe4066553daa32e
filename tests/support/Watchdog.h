#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Ends the test run with a message when the work in its scope takes longer than the limit, so that a hang fails
// the test at once instead of stalling the run until the test command's own timeout.
class Watchdog
{
public:
    Watchdog (std::chrono::seconds limit, std::string whatRuns)
        : what (std::move (whatRuns)), thread ([this, limit] { watch (limit); })
    {
    }

    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> hold (lock);
            finished = true;
        }
        wakeUp.notify_one();
        thread.join();
    }

    Watchdog (const Watchdog&) = delete;
    Watchdog& operator= (const Watchdog&) = delete;

private:
    void watch (std::chrono::seconds limit)
    {
        std::unique_lock<std::mutex> hold (lock);
        if (wakeUp.wait_for (hold, limit, [this] { return finished; }))
            return;

        std::fprintf (stderr, "Hang: %s did not finish within %lld s\n", what.c_str(), (long long) limit.count());
        std::fflush (stderr);
        std::abort();
    }

    const std::string what;
    std::mutex lock;
    std::condition_variable wakeUp;
    bool finished = false;
    std::thread thread;
};
