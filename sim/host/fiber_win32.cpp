#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "host/fiber.h"

namespace sim {

namespace {
Fiber* current_fiber = nullptr;
}

struct Fiber::Impl {
    Entry entry = nullptr;
    void* fiber = nullptr;
    void* host = nullptr;
};

namespace {

void WINAPI FiberMain(void* parameter) {
    static_cast<Fiber::Impl*>(parameter)->entry();
    // A script entry that returns is not allowed to: the host has nothing to go back to.
    std::fprintf(stderr, "quorvel-sim: the script entry returned\n");
    std::abort();
}

}  // namespace

Fiber::Fiber(Entry entry, size_t stack_size) : impl_(std::make_unique<Impl>()) {
    impl_->entry = entry;
    impl_->fiber = CreateFiber(stack_size, &FiberMain, impl_.get());
    if (!impl_->fiber) {
        std::fprintf(stderr, "quorvel-sim: cannot create the script fiber\n");
        std::abort();
    }
}

Fiber::~Fiber() {
    if (impl_->fiber) DeleteFiber(impl_->fiber);
}

Fiber* Fiber::Current() {
    return current_fiber;
}

void Fiber::Resume() {
    // The host's thread becomes a fiber once, so the script can switch back to it.
    static void* const host_fiber = ConvertThreadToFiber(nullptr);
    impl_->host = host_fiber;
    current_fiber = this;
    SwitchToFiber(impl_->fiber);
    current_fiber = nullptr;
}

void Fiber::SwitchToHost() {
    SwitchToFiber(impl_->host);
}

}  // namespace sim
