// A plain shared library that is built where the dynamic loader never looks:
// a library that needs it exists but cannot be loaded.
extern "C" __attribute__((visibility("default"))) int UnfindableAnswer()
{
    return 42;
}
