# Holds ARCHITECTURE.md's contract between the C++ and the screens to the code, both ways. Fails
# when the code fires a handler, writes or reads a context key, registers a command, defines a
# script function or prelude helper, or reads or writes a configuration key or profile option
# whose name the guide's section for it does not give in backquotes; and when a section names one
# that the code no longer uses so, or a screen of data/gui that uses none of a row's names. Run
# with -DROOT=<source folder>.
#
# The guide's names are those of the first column of each table of the sections below, and every
# plain name of the script functions' section. The code's are found where they are written as
# string literals at the call, or, for a handler chosen by a helper, as the literals that helper
# returns in a file that fires a handler held in a variable.

cmake_minimum_required(VERSION 3.25)

# Section heading|kind
set(sections
    "Handlers the program fires|handler"
    "Context keys|context key"
    "Commands|command"
    "Script functions|script function"
    "Configuration keys and profile options|setting")

# The guide's lines: brackets and semicolons would upset CMake's lists.
file(READ ${ROOT}/ARCHITECTURE.md guide)
string(REPLACE "[" "<(" guide "${guide}")
string(REPLACE "]" ")>" guide "${guide}")
string(REPLACE ";" "<,>" guide "${guide}")
string(REPLACE "\n" ";" guide_lines "${guide}")

function(add_name property kind name)
    set_property(GLOBAL APPEND PROPERTY ${property} "${kind}|${name}")
endfunction()

# A name the code uses, and the file it is used in, for the message that the guide lacks it.
function(add_code_name kind name file)
    add_name(CODE_NAMES "${kind}" "${name}")
    file(RELATIVE_PATH where ${ROOT} ${file})
    set_property(GLOBAL APPEND PROPERTY CODE_WHERE "${kind}|${name}|${where}")
endfunction()

function(backquoted text out)
    string(REGEX MATCHALL "`[^`]+`" quoted "${text}")
    set(names)
    foreach(one IN LISTS quoted)
        string(REGEX REPLACE "^`(.*)`$" "\\1" name "${one}")
        list(APPEND names "${name}")
    endforeach()
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

set(kind "")
set(found_sections)
foreach(line IN LISTS guide_lines)
    if(line MATCHES "^##")
        set(kind "")
        foreach(section IN LISTS sections)
            string(REPLACE "|" ";" fields "${section}")
            list(GET fields 0 heading)
            if(line STREQUAL "### ${heading}")
                list(GET fields 1 kind)
                list(APPEND found_sections "${heading}")
            endif()
        endforeach()
    elseif(kind STREQUAL "")
    elseif(line MATCHES "^\\|([^|]*)\\|(.*)$")
        backquoted("${CMAKE_MATCH_1}" names)
        backquoted("${CMAKE_MATCH_2}" others)
        foreach(name IN LISTS names)
            add_name(GUIDE_NAMES "${kind}" "${name}")
        endforeach()
        foreach(screen IN LISTS others)
            if(screen MATCHES "^[a-z0-9_/*]+\\.xml$")
                string(REPLACE ";" "," row_names "${names}")
                set_property(GLOBAL APPEND PROPERTY GUIDE_SCREENS "${screen}|${row_names}")
            endif()
        endforeach()
    elseif(kind STREQUAL "script function")
        backquoted("${line}" names)
        foreach(name IN LISTS names)
            if(name MATCHES "^[a-z_][a-z0-9_]*[?!]?$")
                add_name(GUIDE_NAMES "${kind}" "${name}")
            endif()
        endforeach()
    endif()
endforeach()
foreach(section IN LISTS sections)
    string(REPLACE "|" ";" fields "${section}")
    list(GET fields 0 heading)
    if(NOT heading IN_LIST found_sections)
        message(FATAL_ERROR "ARCHITECTURE.md has no section \"### ${heading}\"")
    endif()
endforeach()

# The code's uses: <kind>|<regex of the whole use>, the name being its first quoted text, in
# double or single quotes.
set(cpp_uses
    "handler|FireHandler\\(\"[a-z_]+\""
    "command|\\{\"[a-z_]+\", (core::make_ptr<|&[A-Za-z]+::)"
    "script function|\\{\"[a-z_0-9?!]+\", *RUBY_METHOD_FUNC"
    "setting|Config::Get\\(\\)\\.(Get|Set)\\(\"[^\"]+\""
    "setting|CheckedConfig::[A-Za-z]+\\(\"[^\"]+\""
    "setting|user->options\\.(Get|Set)\\(\"[^\"]+\""
    "setting|ProfileOption\\([a-z]+, \"[^\"]+\"")
set(context_uses "context key|(Get|Set|ContextFlag)\\(\"[^\"]+\"")
set(functor_uses "command|Name = \"[a-z_]+\"")
set(chosen_uses "handler|return [^;]*\"[a-z_]+\"")
set(data_uses
    "setting|config_(get|set)\\('[^']+'"
    "setting|seluser_(get|set)_option\\('[^']+'")

function(collect file line uses)
    foreach(entry IN LISTS uses)
        string(FIND "${entry}" "|" bar)
        string(SUBSTRING "${entry}" 0 ${bar} kind)
        math(EXPR rest "${bar} + 1")
        string(SUBSTRING "${entry}" ${rest} -1 use)
        string(REGEX MATCHALL "${use}" found "${line}")
        foreach(one IN LISTS found)
            string(REGEX MATCHALL "\"[^\"]+\"|'[^']+'" quoted "${one}")
            list(GET quoted -1 quoted)
            string(REGEX REPLACE "^.(.*).$" "\\1" name "${quoted}")
            add_code_name("${kind}" "${name}" ${file})
        endforeach()
    endforeach()
endfunction()

set(sources)
foreach(folder vesk players vodad widgets app)
    file(GLOB_RECURSE found ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
    list(APPEND sources ${found})
endforeach()
set(may_use "FireHandler|Context|context\\.|Name = \"|RUBY_METHOD_FUNC|\\{\"")
string(APPEND may_use "|Config|options\\.|ProfileOption|return ")
foreach(file IN LISTS sources)
    file(STRINGS ${file} lines REGEX "${may_use}")
    file(STRINGS ${file} by_variable REGEX "FireHandler\\([a-z][A-Za-z]*\\)")
    get_filename_component(base ${file} NAME)
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*//")
            continue()
        endif()
        collect(${file} "${line}" "${cpp_uses}")
        if(line MATCHES "Context|context\\.")
            collect(${file} "${line}" "${context_uses}")
            # A key made of a window's key and a fixed ending, as the guide writes it.
            string(REGEX MATCHALL "(Get|Set)\\([a-zA-Z_]+ \\+ \"\\.[a-z_]+\"" suffixed "${line}")
            foreach(one IN LISTS suffixed)
                string(REGEX REPLACE ".*\"(\\.[a-z_]+)\"$" "<key>\\1" name "${one}")
                add_code_name("context key" "${name}" ${file})
            endforeach()
        endif()
        if(base MATCHES "Functor")
            collect(${file} "${line}" "${functor_uses}")
        endif()
        if(by_variable)
            collect(${file} "${line}" "${chosen_uses}")
        endif()
    endforeach()
endforeach()

file(GLOB_RECURSE screens ${ROOT}/data/*.xml ${ROOT}/data/*.in ${ROOT}/data/*.rb)
foreach(file IN LISTS screens)
    file(STRINGS ${file} lines REGEX "config_|seluser_")
    foreach(line IN LISTS lines)
        collect(${file} "${line}" "${data_uses}")
    endforeach()
endforeach()
file(STRINGS ${ROOT}/data/scripts/prelude.rb helpers REGEX "^def ")
foreach(line IN LISTS helpers)
    string(REGEX MATCH "^def ([a-z_][a-z0-9_]*[?!]?)" helper "${line}")
    add_code_name("script function" "${CMAKE_MATCH_1}" ${ROOT}/data/scripts/prelude.rb)
endforeach()

# What each direction calls a use of a kind.
set(uses_handler "fires")
set(uses_context_key "publishes or reads")
set(uses_command "registers")
set(uses_script_function "defines")
set(uses_setting "reads or writes")

get_property(guide_names GLOBAL PROPERTY GUIDE_NAMES)
get_property(code_names GLOBAL PROPERTY CODE_NAMES)
get_property(code_where GLOBAL PROPERTY CODE_WHERE)
set(problems)
foreach(entry IN LISTS code_where)
    string(REGEX MATCH "^([^|]*)\\|(.*)\\|([^|]*)$" parts "${entry}")
    if(NOT "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}" IN_LIST guide_names)
        list(APPEND problems "missing: ${CMAKE_MATCH_1} \"${CMAKE_MATCH_2}\" (${CMAKE_MATCH_3})")
    endif()
endforeach()
foreach(entry IN LISTS guide_names)
    if(NOT entry IN_LIST code_names)
        string(REGEX MATCH "^([^|]*)\\|(.*)$" parts "${entry}")
        string(REPLACE " " "_" kind_var "${CMAKE_MATCH_1}")
        list(APPEND problems
             "stale: ${CMAKE_MATCH_1} \"${CMAKE_MATCH_2}\", which no code ${uses_${kind_var}}")
    endif()
endforeach()

# Every screen a table row names mentions one of the row's names, quoted or as a field of the
# windows cmake/ScreenParts.cmake writes (which stands for the parts it writes).
get_property(guide_screens GLOBAL PROPERTY GUIDE_SCREENS)
foreach(entry IN LISTS guide_screens)
    string(REGEX MATCH "^([^|]*)\\|(.*)$" parts "${entry}")
    set(screen "${CMAKE_MATCH_1}")
    string(REPLACE "," ";" row_names "${CMAKE_MATCH_2}")
    file(GLOB files ${ROOT}/data/gui/${screen} ${ROOT}/data/gui/${screen}.in)
    if(NOT files AND screen MATCHES "^parts/")
        set(files ${ROOT}/cmake/ScreenParts.cmake)
    endif()
    if(NOT files)
        list(APPEND problems "stale: screen \"${screen}\", which data/gui does not hold")
        continue()
    endif()
    set(text "")
    foreach(file IN LISTS files)
        file(READ ${file} one)
        string(APPEND text "${one}")
    endforeach()
    set(mentioned FALSE)
    foreach(name IN LISTS row_names)
        string(REGEX REPLACE "([$.?])" "\\\\\\1" pattern "${name}")
        string(REPLACE "<key>" "[a-z_]+" pattern "${pattern}")
        if(text MATCHES "['\"|]${pattern}['\"|]")
            set(mentioned TRUE)
        endif()
    endforeach()
    if(NOT mentioned)
        list(JOIN row_names ", " listed)
        list(APPEND problems "stale: screen \"${screen}\", which uses none of ${listed}")
    endif()
endforeach()

if(problems)
    list(REMOVE_DUPLICATES problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "ARCHITECTURE.md and the code differ:\n  ${text}")
endif()
message(STATUS "ARCHITECTURE.md names every handler, key, command, function and setting, and "
               "nothing else")
