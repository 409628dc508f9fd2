# Project-wide helpers: one library per source folder, one test program per test folder.

set(VESK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)

function(vesk_apply_options target)
    target_compile_options(${target} PRIVATE ${VESK_WARNINGS} -ffp-contract=off)
endfunction()

if(VESK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(VESK_FUZZ)
    # Every library reports its coverage to the fuzzer; only the fuzz targets link its driver.
    add_compile_options(-fsanitize=fuzzer-no-link)
    # The everyday compiler rules on warnings; clang's own extra ones must not stop a fuzz run.
    list(APPEND VESK_WARNINGS -Wno-error)
endif()

# vesk_add_subdirectories(<base> <dir>...): adds <base>/<dir> for each folder given. A folder
# without a readable build file fails the configuration: a list that names it expects it built.
function(vesk_add_subdirectories base)
    foreach(dir IN LISTS ARGN)
        set(list_file ${CMAKE_CURRENT_SOURCE_DIR}/${base}/${dir}/CMakeLists.txt)
        cmake_path(NORMAL_PATH list_file)
        if(NOT EXISTS ${list_file} OR IS_DIRECTORY ${list_file})
            message(FATAL_ERROR "No build file to read in a listed folder: ${list_file}")
        endif()
        add_subdirectory(${base}/${dir})
    endforeach()
endfunction()

# vesk_add_library(<target> ALIAS <alias> [DEPENDS <public deps>...] [PRIVATE <private deps>...])
# builds every .cpp of the calling folder into a static library.
function(vesk_add_library target)
    cmake_parse_arguments(ARG "" "ALIAS" "DEPENDS;PRIVATE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${target} STATIC ${sources})
    if(ARG_ALIAS)
        add_library(${ARG_ALIAS} ALIAS ${target})
    endif()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE})
    vesk_apply_options(${target})
    set_property(GLOBAL APPEND PROPERTY VESK_LIBRARIES ${target})
endfunction()

# vesk_check_layers(<target>...) fails the configuration when the given libraries link one another
# in a cycle, naming it, or out of rank. Static libraries that need each other link only by luck of
# the link order; the layers must point one way. The ranks by name: the engine (vesk_*) links only
# itself, the platform layers (compat_*) and libraries from outside; the game's (orl_*) never link
# the program's (app_*). The root checks every library that vesk_add_library made.
function(vesk_check_layers)
    set_property(GLOBAL PROPERTY VESK_LAYERS_CHECKED "")
    foreach(target IN LISTS ARGN)
        _vesk_check_rank(${target} "${ARGN}")
    endforeach()
    foreach(target IN LISTS ARGN)
        _vesk_visit_layer(${target} "" "${ARGN}")
    endforeach()
endfunction()

# Fails when <target> links a library among <among> that stands above its rank.
function(_vesk_check_rank target among)
    if(target MATCHES "^vesk_")
        set(allowed "^(vesk|compat)_")
        set(why "the engine links only the engine, the platform layers and outside libraries")
    elseif(target MATCHES "^orl_")
        set(allowed "^(vesk|compat|orl)_")
        set(why "the game links nothing of the program")
    else()
        return()
    endif()
    _vesk_linked_layers(${target} "${among}" links)
    foreach(link IN LISTS links)
        if(NOT link MATCHES "${allowed}")
            message(FATAL_ERROR "Libraries link out of rank: ${target} -> ${link} (${why})")
        endif()
    endforeach()
endfunction()

# The libraries among <among> that <target> links directly (public or private), by real name.
function(_vesk_linked_layers target among out)
    get_target_property(direct ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    set(result)
    foreach(link IN LISTS direct interface)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(NOT TARGET "${link}")
            continue()
        endif()
        get_target_property(aliased ${link} ALIASED_TARGET)
        if(aliased)
            set(link ${aliased})
        endif()
        if(link IN_LIST among)
            list(APPEND result ${link})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES result)
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# Depth first from <target>; <path> holds the libraries above it on the way down.
function(_vesk_visit_layer target path among)
    list(FIND path ${target} seen)
    if(seen GREATER_EQUAL 0)
        list(SUBLIST path ${seen} -1 cycle)
        list(APPEND cycle ${target})
        list(JOIN cycle " -> " text)
        message(FATAL_ERROR "Libraries link in a cycle: ${text}")
    endif()
    get_property(checked GLOBAL PROPERTY VESK_LAYERS_CHECKED)
    if(target IN_LIST checked)
        return()
    endif()
    list(APPEND path ${target})
    _vesk_linked_layers(${target} "${among}" links)
    foreach(link IN LISTS links)
        _vesk_visit_layer(${link} "${path}" "${among}")
    endforeach()
    set_property(GLOBAL APPEND PROPERTY VESK_LAYERS_CHECKED ${target})
endfunction()

# vesk_add_executable(<target> [DEPENDS <deps>...]) from every .cpp of the calling folder.
function(vesk_add_executable target)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS})
    vesk_apply_options(${target})
endfunction()

# vesk_add_tests(<target> [DEPENDS <deps>...] [ENVIRONMENT <VAR=value>...] [RESOURCE_LOCK <name>]
#                [APART <files>...])
# builds every .cpp of the calling test folder into one GoogleTest program and registers its tests
# with CTest. Tests that hold the same lock (say, the display's one pointer) never run at once.
# The files compile in batches, each batch one translation unit, so that GoogleTest's headers are
# compiled once a batch instead of once a file; the files APART, whose file-local names clash with
# another file's, compile on their own.
function(vesk_add_tests target)
    cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "DEPENDS;ENVIRONMENT;APART" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} vesk::test_main vesk::test_support GTest::gmock GTest::gtest)
    vesk_apply_options(${target})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    if(ARG_APART)
        set_source_files_properties(${ARG_APART} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
    # GCC warns of a class deriving from one of an anonymous namespace in an included file, which
    # would be one class per includer; a batch includes each file once.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    # Optimised, the code under test keeps the build type's -O3; the tests' own code, which only
    # drives it, is compiled with less effort.
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
    # One CTest entry per program: a process start under the sanitizers costs more than most tests,
    # so running each test in its own process would dominate the suite's time on a small machine.
    add_test(NAME ${target} COMMAND ${target} --gtest_color=no
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${VESK_TEST_ENVIRONMENT};${ARG_ENVIRONMENT}")
    # A window test skips without a display (test::WindowTest, test::DisplayTest); a skip passes
    # for GoogleTest, so the run would report success with those tests unrun. Its message fails the
    # entry instead.
    set_tests_properties(${target} PROPERTIES FAIL_REGULAR_EXPRESSION "no display: run under xvfb-run")
    if(ARG_RESOURCE_LOCK)
        set_tests_properties(${target} PROPERTIES RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
    endif()
endfunction()

# vesk_add_test_rerun(<target> <name> <VAR=value>...) runs the tests of <target> once more, as the
# CTest entry <target>.<name>, with the variables added to their environment: the same pictures
# drawn down another path of the code, say.
function(vesk_add_test_rerun target name)
    add_test(NAME ${target}.${name} COMMAND ${target} --gtest_color=no
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    get_test_property(${target} ENVIRONMENT environment)
    set_tests_properties(${target}.${name} PROPERTIES ENVIRONMENT "${environment};${ARGN}"
        FAIL_REGULAR_EXPRESSION "no display: run under xvfb-run")
endfunction()

# vesk_add_benchmark(<target> <sources>... DEPENDS <deps>...) builds a benchmark program on
# bench::main, Google Benchmark's entry with the X display held for the run.
function(vesk_add_benchmark target)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} bench::main)
    vesk_apply_options(${target})
endfunction()

# vesk_add_fuzzer(<name> [DEPENDS <deps>...]) builds fuzz_<name> from the .cpp files of the
# folder <name> beside the calling list; the files of its "seeds" and "regressions" folders are
# its saved inputs. With VESK_FUZZ it is a libFuzzer program; otherwise it replays the saved
# inputs once each, as the test fuzz.<name>.
function(vesk_add_fuzzer name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${name})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    add_executable(fuzz_${name} ${sources})
    target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPENDS} vesk::fuzz_support)
    vesk_apply_options(fuzz_${name})
    if(VESK_FUZZ)
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
        add_dependencies(fuzzers fuzz_${name})
    else()
        target_link_libraries(fuzz_${name} PRIVATE vesk::fuzz_replay)
        add_test(NAME fuzz.${name} COMMAND fuzz_${name} ${dir}/seeds ${dir}/regressions)
        set_tests_properties(fuzz.${name} PROPERTIES
            ENVIRONMENT "${VESK_FUZZ_ENVIRONMENT}" TIMEOUT 120)
    endif()
endfunction()
