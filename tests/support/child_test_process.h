#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

// This test program started again to run only the disabled test `test` ("Suite.DISABLED_Name"),
// with `variables` ("NAME=value") added to its environment: a child that can be killed at any
// step while the parent watches. Adds a test failure and answers -1 when it cannot start.
pid_t StartChildTest(const std::string& test, std::vector<std::string> variables);

// Waits for the child to end; its wait status (0 for a child that could not start).
int WaitForChild(pid_t child);

}  // namespace testing_support
