/*
 * Starts the running test binary again as a child process and collects its exit through the
 * process id that links the two functions.
 */
#include "tests/support/child_test_process.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace testing_support {

pid_t StartChildTest(const std::string& test, std::vector<std::string> variables) {
  std::vector<char*> environment;
  for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
  // The pointers lead into the by-value `variables`, which outlives the spawn call.
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  std::string program = "/proc/self/exe";
  std::string filter = "--gtest_filter=" + test;
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {program.data(), filter.data(), disabled.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environment.data()) != 0) {
    ADD_FAILURE() << "cannot start the child test " << test;
    return -1;
  }
  return child;
}

int WaitForChild(pid_t child) {
  // A failed start's -1 must not reach waitpid, which would wait for any child.
  if (child <= 0) return 0;
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

}  // namespace testing_support
