// A library with a small block of thread storage of its own, loaded at run time by tst_threadstorage: each
// thread that calls touch() gets its own block, allocated on that first call.
extern "C" {

__attribute__((visibility("default"))) __thread char threadBlock[16];

__attribute__((visibility("default"))) void *touch()
{
    ++threadBlock[0];
    return threadBlock;
}
}
