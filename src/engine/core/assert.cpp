/*
 * Routes failed contract checks to one process-wide handler, which set_assert_handler() swaps.
 */
#include "engine/core/assert.h"

#include <filesystem>

namespace engine {
namespace {
void throwing_handler(const char* expression, const std::string& message, const char* file, int line) {
    // Reads like "message [expression at file.cpp:12]", with the directories cut from the path.
    throw ContractViolation(message + " [" + expression + " at " +
                            std::filesystem::path(file).filename().string() + ":" + std::to_string(line) +
                            "]");
}
AssertHandler g_handler = &throwing_handler;
}  // namespace

AssertHandler set_assert_handler(AssertHandler handler) {
    AssertHandler old = g_handler;
    // Null restores the default, so assert_failed() can call g_handler without a test.
    g_handler = handler ? handler : &throwing_handler;
    return old;
}

void detail::assert_failed(const char* expression, const std::string& message, const char* file, int line) {
    g_handler(expression, message, file, line);
}

}  // namespace engine
