// What the script interpreter of this target needs from the sanitizers.

// The collector finds the values it must keep by scanning the machine stack; fake stack frames
// would hide them.
extern "C" const char* __asan_default_options()
{
    return "detect_stack_use_after_return=0";
}

// The interpreter is never shut down: what it holds at exit is no leak of ours. Leaks of our
// code show no frame of the interpreter library, so they are still reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libruby-3.1.so\n";
}
