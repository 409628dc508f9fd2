# Third-party libraries, all from Debian packages (scripts/setup installs them). Their headers are
# SYSTEM includes so that our warnings stay fatal on our code only.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

if(VESK_BUILD_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
if(VESK_BUILD_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()

# TinyXML with its standard-string interface; Debian ships no CMake or pkg-config file for it.
find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
add_library(deps_tinyxml INTERFACE)
target_include_directories(deps_tinyxml SYSTEM INTERFACE ${TINYXML_INCLUDE_DIR})
target_link_libraries(deps_tinyxml INTERFACE ${TINYXML_LIBRARY})
target_compile_definitions(deps_tinyxml INTERFACE TIXML_USE_STL)
add_library(deps::tinyxml ALIAS deps_tinyxml)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(RUBY REQUIRED IMPORTED_TARGET ruby-3.1)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
# Only for the handler of a lost display connection; SDL loads the same library for its window.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

foreach(dep SDL2 SDL2_IMAGE EPOXY SNDFILE RUBY FREETYPE X11)
    string(TOLOWER ${dep} name)
    add_library(deps_${name} INTERFACE)
    target_link_libraries(deps_${name} INTERFACE PkgConfig::${dep})
    get_target_property(dirs PkgConfig::${dep} INTERFACE_INCLUDE_DIRECTORIES)
    if(dirs)
        target_include_directories(deps_${name} SYSTEM INTERFACE ${dirs})
    endif()
    add_library(deps::${name} ALIAS deps_${name})
endforeach()

# stb is header-only; its implementation is compiled once, by the folder that wraps it.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(deps_stb INTERFACE)
target_include_directories(deps_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
add_library(deps::stb ALIAS deps_stb)

# The free fonts the font generator draws from (Debian's fonts-dejavu-core).
find_path(DEJAVU_FONT_DIR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED NO_DEFAULT_PATH)

# Defaults for every test: software OpenGL, SDL's silent audio driver, and sanitizers that fail loudly.
# The leak checker's tracer crashes reading the thread-local storage of Mesa's rasteriser threads
# once they have filled on the driver's fast path; without thread-local storage as roots it can
# only report more, never fewer, leaks (the dynamic linker's own are suppressed). New heap blocks
# are filled with ones, so that code using memory it never set fails the same way on every run.
set(VESK_TEST_ENVIRONMENT
    "LIBGL_ALWAYS_SOFTWARE=1"
    "SDL_AUDIODRIVER=dummy"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:malloc_fill_byte=255:max_malloc_fill_size=1048576"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:use_tls=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
