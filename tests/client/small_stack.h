/*
** Runs code on a thread with the stack a Windows program's main thread
** gets (1 MiB), so that a test on Linux shows what would overflow it.
*/
#pragma once

#include <pthread.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace tessarwick::test {

inline constexpr std::size_t kWindowsMainStack = 1024 * 1024;

// The message of the runtime error `action` throws, or none when it
// returns. Anything else it throws ends the test program.
inline std::optional<std::string> on_small_stack(const std::function<void()>& action) {
    struct Run {
        const std::function<void()>* action;
        std::optional<std::string> refusal;
    } run{&action, std::nullopt};
    const auto body = [](void* argument) -> void* {
        Run& run = *static_cast<Run*>(argument);
        try {
            (*run.action)();
        } catch (const std::runtime_error& failure) {
            run.refusal = failure.what();
        }
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kWindowsMainStack);
    pthread_t thread;
    if (pthread_create(&thread, &attributes, body, &run) != 0) throw std::logic_error("no thread");
    pthread_attr_destroy(&attributes);
    pthread_join(thread, nullptr);
    return run.refusal;
}

}  // namespace tessarwick::test
