#pragma once

// The interpreter's C API, without its renaming of C library calls (snprintf, close and more) in
// every file that includes it. Only the files of this folder include it.
#define RUBY_DONT_SUBST
#include <ruby.h>
