// Engine contract checks. A violated contract is a programming error in the caller (engine or game);
// the handler decides what happens. The default handler throws ContractViolation, which the
// callback guard reports like any other behaviour fault, so a game keeps running.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class ContractViolation : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

using AssertHandler = void (*)(const char* expression, const std::string& message, const char* file,
                               int line);

// Replaces the handler; returns the previous one. A handler that returns lets the caller go on
// with its documented safe fallback.
AssertHandler set_assert_handler(AssertHandler handler);

namespace detail {
void assert_failed(const char* expression, const std::string& message, const char* file, int line);
}

}  // namespace engine

#define ENGINE_ASSERT(cond, message)                                                        \
    do {                                                                                    \
        if (!(cond)) ::engine::detail::assert_failed(#cond, (message), __FILE__, __LINE__); \
    } while (0)
