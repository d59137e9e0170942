/*
 * Turns the current call stack into text, a line for each frame, giving every address the best
 * name the dynamic linker can find.
 */
#include "platform/io/stack_trace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/core.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace Norvane::Engine {
namespace {

std::string Describe(void* address) {
    Dl_info place{};
    if (!dladdr(address, &place)) return fmt::format("{}", address);
    if (!place.dli_sname) {
        const auto offset = static_cast<char*>(address) - static_cast<char*>(place.dli_fbase);
        return fmt::format("{}+{:#x}", std::filesystem::path(place.dli_fname).filename().string(), offset);
    }
    // The demangler allocates with `malloc`, hence `free`. It returns null for names that are not
    // mangled, such as C functions, which are then shown as they are.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(place.dli_sname, nullptr, nullptr, nullptr), &std::free);
    return name ? name.get() : place.dli_sname;
}

}  // namespace

std::string StackTraceText() {
    void* addresses[32];
    const int count = backtrace(addresses, std::size(addresses));
    std::string text;
    // Starts at 1 to leave out this function's own frame.
    for (int i = 1; i < count; ++i) text += fmt::format("  at {}\n", Describe(addresses[i]));
    return text;
}

}  // namespace Norvane::Engine
