/* A shared object as small as the linker makes one: the module check's seed, built for the
 * machine the fuzz targets run on. */
int lesson_fuzz_seed(void);
int lesson_fuzz_seed(void) { return 1; }
