// A window scenario: one named thing a user does with a tool's window and
// what must follow, written once over the tool's window driver. Each front
// end runs the tool's whole list of scenarios on a fresh driver of its own
// window, so a scenario cannot be run by one front end and forgotten by the
// other.
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace sh3::testing {

template <typename Driver> struct WindowScenario {
    std::string name;
    std::function<void(Driver&)> run;
};

template <typename Driver> void PrintTo(const WindowScenario<Driver>& scenario, std::ostream* os)
{
    *os << scenario.name;
}

// Adds one scenario per case of a table, named "<name>_<the case's name>".
template <typename Driver, typename Cases, typename Case>
void AddScenarioPerCase(std::vector<WindowScenario<Driver>>& scenarios, const std::string& name,
                        const Cases& cases, void (*run)(Driver&, const Case&))
{
    for (const Case& c : cases)
        scenarios.push_back({name + "_" + c.name, [run, c](Driver& driver) { run(driver, c); }});
}

// Runs a scenario written over the driver `Abstract` on a fresh `Concrete`
// driver, the window of one front end.
// The scenarios of `scenarios` whose names start with `prefix`.
template <typename Driver>
std::vector<WindowScenario<Driver>> ScenariosNamed(const std::vector<WindowScenario<Driver>>& scenarios,
                                                   std::string_view prefix)
{
    std::vector<WindowScenario<Driver>> chosen;
    for (const WindowScenario<Driver>& scenario : scenarios)
        if (scenario.name.rfind(prefix, 0) == 0)
            chosen.push_back(scenario);
    return chosen;
}

template <typename Concrete, typename Abstract>
class WindowScenarioTest : public ::testing::TestWithParam<WindowScenario<Abstract>> {
protected:
    void RunScenario() { this->GetParam().run(driver_); }

private:
    Concrete driver_;
};

// Runs a scenario for the texts its window shows, not for what it checks:
// the scenario's own expectations are the other runs' to hold (in a language
// whose texts do not fit yet, or whose access keys no keyboard types, some
// fail), and are set aside; the checks the driver `Concrete` makes when it
// is gone (every text shown looked up in the catalogue) count.
template <typename Concrete, typename Abstract>
class WindowScenarioTextsTest : public ::testing::TestWithParam<WindowScenario<Abstract>> {
protected:
    void RunScenarioForItsTexts()
    {
        ::testing::TestPartResultArray setAside;
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &setAside);
        this->GetParam().run(driver_);
    }

private:
    Concrete driver_;
};

// Names each instantiated test after its scenario.
struct ScenarioName {
    template <typename Info> std::string operator()(const Info& info) const { return info.param.name; }
};

}  // namespace sh3::testing

// Runs every scenario of `scenarios` (WindowScenario<Abstract>) on a fresh
// `Concrete` driver, as the tests Shared/<Suite>.Passes/<scenario name>.
#define SH3_RUN_WINDOW_SCENARIOS(Suite, Concrete, Abstract, scenarios)                                       \
    using Suite = sh3::testing::WindowScenarioTest<Concrete, Abstract>;                                      \
    TEST_P(Suite, Passes)                                                                                    \
    {                                                                                                        \
        RunScenario();                                                                                       \
    }                                                                                                        \
    INSTANTIATE_TEST_SUITE_P(Shared, Suite, ::testing::ValuesIn(scenarios), sh3::testing::ScenarioName())

// Runs every scenario of `scenarios` on a fresh `Concrete` driver for the
// texts it shows, as the tests Shared/<Suite>.ShowsOnlyLookedUpTexts/<name>.
#define SH3_RUN_WINDOW_SCENARIOS_FOR_TEXTS(Suite, Concrete, Abstract, scenarios)                             \
    using Suite = sh3::testing::WindowScenarioTextsTest<Concrete, Abstract>;                                 \
    TEST_P(Suite, ShowsOnlyLookedUpTexts)                                                                    \
    {                                                                                                        \
        RunScenarioForItsTexts();                                                                            \
    }                                                                                                        \
    INSTANTIATE_TEST_SUITE_P(Shared, Suite, ::testing::ValuesIn(scenarios), sh3::testing::ScenarioName())
