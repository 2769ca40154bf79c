// A stack of its own for the script: the host resumes it once per frame and
// the script's scriptWait switches back. The two never run at the same time.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace sim {

class Fiber {
  public:
    using Entry = void (*)();

    explicit Fiber(Entry entry, size_t stack_size = 1 << 20);
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // Runs the fiber until it yields. Called by the host.
    void Resume();
    // Switches back to the host. Called on the fiber.
    void SwitchToHost();
    // The fiber that is running now, or null on the host's stack.
    static Fiber* Current();

    struct Impl;  // per platform

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace sim
