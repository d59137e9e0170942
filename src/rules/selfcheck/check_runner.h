// The small unit-check library that the rules carry with them, so that they can be checked wherever they are shipped.
#pragma once

#include <iosfwd>
#include <source_location>

#include "platform/engine.h"

namespace Norvane::Core {

/// Base of a suite. An expectation that is not met ends the running case at once.
class CheckCase {
public:
    using Position = std::source_location;
    struct Case {
        std::string_view name;
        std::function<void()> run;
    };

    virtual ~CheckCase() = default;
    virtual std::vector<Case> Cases() = 0;
    /// Runs before every case. What it throws ends the whole run.
    virtual void setup() {}
    virtual void tearDown() {}
    /// Writes to the report of the run under way.
    void print(std::string_view text);

    void assertTrue(bool condition, Position position = Position::current());
    void assertFalse(bool condition, Position position = Position::current());
    /// Exact. A double holds every int, so numbers of both kinds compare by value.
    void assertEquals(double expected, double actual, Position position = Position::current());
    void assertEquals(std::nullptr_t, const std::shared_ptr<const void>& record,
                      Position position = Position::current());

private:
    friend class CheckRunner;
    void Expect(bool met, std::string_view complaint, Position position);

    bool _hasExpected = false;
    std::ostream* _report = nullptr;
};

class CheckRunner {
public:
    void add(std::unique_ptr<CheckCase> suite) { _suites.push_back(std::move(suite)); }
    /// Reports each failed case, by its suite's class and its name, and then the counts; true when none failed.
    /// A case also fails by throwing, and by expecting nothing.
    bool run(std::ostream& report);

private:
    /// Why the case failed, if it did.
    static std::optional<std::string> RunCase(CheckCase& suite, const CheckCase::Case& checkCase);

    std::vector<std::unique_ptr<CheckCase>> _suites;
};

}  // namespace Norvane::Core
