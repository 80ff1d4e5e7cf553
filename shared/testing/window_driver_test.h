// The fixture of a front end's own window tests: a fresh driver of its
// window for each test.
#pragma once

#include <gtest/gtest.h>

namespace sh3::testing {

template <typename Driver> class WindowDriverTest : public ::testing::Test {
protected:
    Driver& driver() { return driver_; }

private:
    Driver driver_;
};

}  // namespace sh3::testing
