#pragma once

#include <atomic>
#include <thread>

// Runs a body over and over on its own thread until stopped; stopped and joined however
// the test ends, a failed assertion included.
class BackgroundLoop
{
public:
    template <typename Body>
    explicit BackgroundLoop (Body body)
        : thread ([this, body]() mutable
          {
              while (! done.load())
                  body();
          })
    {
    }

    ~BackgroundLoop() { stop(); }

    void stop()
    {
        done.store (true);
        if (thread.joinable())
            thread.join();
    }

private:
    std::atomic<bool> done { false };
    std::thread thread;
};
