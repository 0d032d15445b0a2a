// Linked into every test program: a failed internal check of the code under
// test fails the running test with the check's condition, file and line.
// The code then goes on after the check, as it does where checks are
// compiled out, so the program lives on and runs its other tests. Tests
// that expect a check to fail install their own handler for a while
// (FailedChecks).

#include "geometry/assertion.h"

#include <QtTest>

#include <string>

namespace {

void failRunningTest(const char* condition, const char* file, int line)
{
    const std::string message = std::string("internal check \"") + condition + "\" failed";
    QTest::qFail(message.c_str(), file, line);
}

const kestrune::AssertHandler previousHandler = kestrune::setAssertHandler(&failRunningTest);

} // namespace
