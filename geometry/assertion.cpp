/*
 * Sends each failed check through one replaceable function pointer. It starts as the handler that
 * prints and aborts, and installing null puts that one back, so the pointer is never null when
 * called.
 */
#include "geometry/assertion.h"

#include <cstdio>
#include <cstdlib>

namespace kestrune {

namespace {

void abortingHandler(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "Assertion \"%s\" failed in %s, line %d\n", condition, file, line);
    std::abort();
}

AssertHandler currentHandler = abortingHandler;

} // namespace

AssertHandler setAssertHandler(AssertHandler handler)
{
    AssertHandler previous = currentHandler;
    currentHandler = handler ? handler : abortingHandler;
    return previous;
}

void assertionFailed(const char* condition, const char* file, int line)
{
    currentHandler(condition, file, line);
}

} // namespace kestrune
