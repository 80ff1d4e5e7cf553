// GoogleTest fixtures that hand each test a fresh driver of one front end's
// window, for the one-line tests that run a shared scenario.
#pragma once

#include <gtest/gtest.h>

namespace sh3::testing {

template <typename Driver> class WindowDriverTest : public ::testing::Test {
protected:
    Driver& driver() { return driver_; }

private:
    Driver driver_;
};

// The same with a case of a table as the test's parameter.
template <typename Driver, typename Case>
class WindowDriverCaseTest : public WindowDriverTest<Driver>, public ::testing::WithParamInterface<Case> {
};

// Names each test of a table after its case's `name`.
struct CaseName {
    template <typename Info> std::string operator()(const Info& info) const { return info.param.name; }
};

}  // namespace sh3::testing
