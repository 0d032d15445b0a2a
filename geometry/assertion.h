#pragma once

// Internal invariants of the core. A failed check reports the violated
// condition's text and the source file and line, then aborts. Programs and
// tests may install their own handler; when a handler returns instead of
// aborting, execution continues after the check (as with checks compiled
// out), so callers that defend themselves afterwards still do.
//
// Checks are compiled in unless NDEBUG is defined without
// KESTRUNE_FORCE_ASSERTS.

namespace kestrune {

using AssertHandler = void (*)(const char* condition, const char* file, int line);

// Installs `handler` (nullptr restores the default one) and returns the one
// that was in force.
AssertHandler setAssertHandler(AssertHandler handler);

// Calls the handler in force. The default handler prints
// `Assertion "<condition>" failed in <file>, line <line>` on stderr and aborts.
void assertionFailed(const char* condition, const char* file, int line);

} // namespace kestrune

#if !defined(NDEBUG) || defined(KESTRUNE_FORCE_ASSERTS)
#define KESTRUNE_ASSERTS_ENABLED 1
// `text` is the condition as it is reported; it is kept separate from `cond`
// so that the reported text stays stable however the expression is written.
#define KESTRUNE_ASSERT(cond, text)                                                                \
    ((cond) ? static_cast<void>(0) : ::kestrune::assertionFailed(text, __FILE__, __LINE__))
#else
#define KESTRUNE_ASSERTS_ENABLED 0
#define KESTRUNE_ASSERT(cond, text) static_cast<void>(0)
#endif
