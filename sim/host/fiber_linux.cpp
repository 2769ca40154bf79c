/*
 * Implements Fiber on Linux with ucontext. The constructor builds a context on a heap-owned stack
 * that starts in FiberStart. Resume swaps from the host into it, and SwitchToHost swaps back.
 * current_fiber is set only while the fiber runs. Under AddressSanitizer, each swap is bracketed
 * by start and finish calls so the sanitizer tracks which stack is live.
 */
#include <ucontext.h>

#include <cstdio>
#include <cstdlib>

#include "host/fiber.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_ASAN 1
#endif

#ifdef QUORVEL_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace sim {

namespace {
// One per thread, so Current() on the host's stack returns null.
thread_local Fiber* current_fiber = nullptr;
}

struct Fiber::Impl {
    Entry entry;
    std::vector<char> stack;
    ucontext_t fiber_context{};
    ucontext_t host_context{};
    // What the sanitizer needs to follow the stack switches.
    void* host_fake_stack = nullptr;
    void* fiber_fake_stack = nullptr;
    // Filled in on the fiber side by FinishSwitch, at first entry and after each return from the
    // host. SwitchToHost hands it back to the sanitizer.
    const void* host_stack_bottom = nullptr;
    size_t host_stack_size = 0;
};

namespace {

void StartSwitch([[maybe_unused]] void** fake_stack_save, [[maybe_unused]] const void* bottom,
                 [[maybe_unused]] size_t size) {
#ifdef QUORVEL_ASAN
    __sanitizer_start_switch_fiber(fake_stack_save, bottom, size);
#endif
}

void FinishSwitch([[maybe_unused]] void* fake_stack_save, [[maybe_unused]] const void** bottom_old,
                  [[maybe_unused]] size_t* size_old) {
#ifdef QUORVEL_ASAN
    __sanitizer_finish_switch_fiber(fake_stack_save, bottom_old, size_old);
#endif
}

// The first run of the fiber lands here, on the fiber's own stack.
void FiberStart(unsigned low, unsigned high) {
    // makecontext passes only int-sized arguments, so the Impl pointer arrives as two 32-bit
    // halves: 0x00007F0012345678 comes in as low 0x12345678 and high 0x00007F00.
    auto* impl = reinterpret_cast<Fiber::Impl*>((static_cast<uintptr_t>(high) << 32) | low);
    // A first entry has no saved fake stack to restore, hence null.
    FinishSwitch(nullptr, &impl->host_stack_bottom, &impl->host_stack_size);
    impl->entry();
    // A script entry that returns is not allowed to: the host has nothing to go back to.
    std::fprintf(stderr, "quorvel-sim: the script entry returned\n");
    std::abort();
}

}  // namespace

Fiber::Fiber(Entry entry, size_t stack_size) : impl_(std::make_unique<Impl>()) {
    impl_->entry = entry;
    impl_->stack.resize(stack_size);
    getcontext(&impl_->fiber_context);
    impl_->fiber_context.uc_stack.ss_sp = impl_->stack.data();
    impl_->fiber_context.uc_stack.ss_size = impl_->stack.size();
    // With no successor context, a return from FiberStart would end the thread; FiberStart aborts
    // instead.
    impl_->fiber_context.uc_link = nullptr;
    const auto address = reinterpret_cast<uintptr_t>(impl_.get());
    makecontext(&impl_->fiber_context, reinterpret_cast<void (*)()>(&FiberStart), 2,
                static_cast<unsigned>(address & 0xFFFFFFFFu), static_cast<unsigned>(address >> 32));
}

Fiber::~Fiber() = default;

Fiber* Fiber::Current() {
    return current_fiber;
}

void Fiber::Resume() {
    current_fiber = this;
    StartSwitch(&impl_->host_fake_stack, impl_->stack.data(), impl_->stack.size());
    swapcontext(&impl_->host_context, &impl_->fiber_context);
    // Reached once the fiber has called SwitchToHost.
    FinishSwitch(impl_->host_fake_stack, nullptr, nullptr);
    current_fiber = nullptr;
}

void Fiber::SwitchToHost() {
    StartSwitch(&impl_->fiber_fake_stack, impl_->host_stack_bottom, impl_->host_stack_size);
    swapcontext(&impl_->fiber_context, &impl_->host_context);
    FinishSwitch(impl_->fiber_fake_stack, &impl_->host_stack_bottom, &impl_->host_stack_size);
}

}  // namespace sim
