/*
 * Runs the cases of the added suites one after another and collects why each failed. An
 * expectation that is not met throws out of the case, RunCase turns that or any other exception
 * into a reason, and run prints the reasons after the last suite, followed by the counts. The
 * cases of a suite share one object, so setup has to restore whatever they change.
 */
#include "rules/selfcheck/check_runner.h"

#include <ostream>

namespace Norvane::Core {
namespace {

// Not derived from std::exception, so a case that catches std::exception does not swallow a failed
// expectation.
struct FailedExpectation {
    std::string description;
};

}  // namespace

void CheckCase::print(std::string_view text) {
    Require(_report) << text;
}

void CheckCase::assertTrue(bool condition, Position position) {
    Expect(condition, "expected true but was false", position);
}

void CheckCase::assertFalse(bool condition, Position position) {
    Expect(!condition, "expected false but was true", position);
}

void CheckCase::assertEquals(double expected, double actual, Position position) {
    Expect(expected == actual, fmt::format("expected {} but was {}", expected, actual), position);
}

void CheckCase::assertEquals(std::nullptr_t, const std::shared_ptr<const void>& record, Position position) {
    Expect(!record, "expected null but was a record", position);
}

void CheckCase::Expect(bool met, std::string_view complaint, Position position) {
    _hasExpected = true;
    if (met) return;
    const std::string file = std::filesystem::path(position.file_name()).filename();
    throw FailedExpectation{fmt::format("{}:{}: {}", file, position.line(), complaint)};
}

bool CheckRunner::run(std::ostream& report) {
    int count = 0;
    std::vector<std::string> failures;
    for (const auto& suite : _suites) {
        suite->_report = &report;
        // typeid needs a reference to the polymorphic object to give the derived suite's class
        // rather than CheckCase.
        const CheckCase& checked = *suite;
        const std::string suiteClass = FullTypeName(typeid(checked));
        for (const CheckCase::Case& checkCase : suite->Cases()) {
            ++count;
            suite->setup();
            if (const auto reason = RunCase(*suite, checkCase))
                failures.push_back(fmt::format("FAILED {}::{}: {}\n", suiteClass, checkCase.name, *reason));
            // Also reached after a failed case, since RunCase turns exceptions into reasons.
            suite->tearDown();
        }
    }
    for (const std::string& failure : failures) report << failure;
    report << fmt::format("{} cases, {} failures, {} successes\n", count, failures.size(),
                          count - std::ssize(failures));
    return failures.empty();
}

std::optional<std::string> CheckRunner::RunCase(CheckCase& suite, const CheckCase::Case& checkCase) {
    suite._hasExpected = false;
    try {
        checkCase.run();
    } catch (const FailedExpectation& failure) {
        return failure.description;
    } catch (const std::exception& error) {
        return fmt::format("error: {}", error.what());
    } catch (...) {
        return "unknown error";
    }
    // Catches a case that would pass only because it checked nothing, such as one whose loop never
    // ran.
    if (!suite._hasExpected) return "it made no expectation";
    return std::nullopt;
}

}  // namespace Norvane::Core
