// A window scenario: one named thing a user does with a tool's window and
// what must follow, written once over the tool's window driver. Each front
// end runs the tool's whole list of scenarios on a fresh driver of its own
// window, so a scenario cannot be run by one front end and forgotten by the
// other.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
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
template <typename Concrete, typename Abstract>
class WindowScenarioTest : public ::testing::TestWithParam<WindowScenario<Abstract>> {
protected:
    void RunScenario() { this->GetParam().run(driver_); }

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
