/* The run-time options that every program and test of the sanitizer build starts with.
 *
 * GCC 12's sanitizer runtime, intercepting __tls_get_addr, takes a block of dynamic
 * thread-local storage for one with glibc 2.19's header whenever the block happens to start
 * at that header's size past a page boundary; the leak check at exit then scans the bogus
 * range it reads from before the block, and crashes now and then after a passing run. With
 * the interception off, dynamic thread-local storage is not scanned for pointers. */
const char* __asan_default_options(void);
const char* __asan_default_options(void) { return "intercept_tls_get_addr=0"; }

/* A run whose leaks were all suppressed says nothing of them: the summary of the
 * suppressions used would otherwise join the program's own lines on standard error. */
const char* __lsan_default_options(void);
const char* __lsan_default_options(void) { return "print_suppressions=0"; }
