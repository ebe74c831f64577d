// In the test programs a program killed at its deadline fails the test that started it.
#include <gtest/gtest.h>

#include "RunProgram.h"

namespace testing_support {
namespace {

void FailTheTest(const std::string& what) { ADD_FAILURE() << what; }

const bool kObserving = [] {
  SetMissedDeadlineObserver(&FailTheTest);
  return true;
}();

}  // namespace
}  // namespace testing_support
