# cmake -DROOTS=<folder>|<folder>... -DTREE=<folder> -P AssembleData.cmake
#
# Makes TREE/data hold exactly the files below the data/ folders of the roots (a later root wins
# for the same name), copying only files that changed and removing what no root has any more.
# Templates ("<name>.in") stay out: the screen-parts stage holds the files written from them.
# Unless a root brings its own, writes the preload list "data/txpreload", loaded before the first
# screen: every ".ogg" sample named relative to "data/sfx/", so that no click waits for its sound.
# Unless a root brings its own, writes "data/txprefetch", loaded between frames once the player
# leaves the first screen: every XML file the XML cache serves (not the font definitions or the
# localisation files), every picture not named in "data/txexceptions" and the font pages. The
# first screen then holds only its own pictures, not those of every screen. Names are joined by
# CRLF with no CRLF after the last, as the game reads the lists.

cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" roots "${ROOTS}")
set(wanted)
foreach(root IN LISTS roots)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/data/*)
    foreach(file IN LISTS files)
        if(file MATCHES "\\.in$")
            continue()
        endif()
        get_filename_component(folder ${TREE}/${file} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(COPY_FILE ${root}/${file} ${TREE}/${file} ONLY_IF_DIFFERENT)
        list(APPEND wanted ${file})
    endforeach()
endforeach()

# A list a root brings is kept as it is.
set(written)
foreach(list data/txpreload data/txprefetch)
    if(NOT list IN_LIST wanted)
        list(APPEND written ${list})
    endif()
endforeach()
list(APPEND wanted ${written})

file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE ${TREE} ${TREE}/data/*)
foreach(file IN LISTS present)
    if(NOT file IN_LIST wanted)
        file(REMOVE ${TREE}/${file})
    endif()
endforeach()

set(exceptions)
if(EXISTS ${TREE}/data/txexceptions)
    # file(READ) drops carriage returns, so the names are split at the line feeds left.
    file(READ ${TREE}/data/txexceptions text)
    string(REPLACE "\r" "" text "${text}")
    string(REPLACE "\n" ";" exceptions "${text}")
endif()

list(REMOVE_DUPLICATES wanted)
list(SORT wanted)
set(documents)
set(pictures)
set(samples)
foreach(file IN LISTS wanted)
    if(file MATCHES "^data/(fonts|i18n)/")
        continue()
    elseif(file MATCHES "\\.xml$")
        list(APPEND documents ${file})
    elseif(file MATCHES "\\.(png|jpg|bmp|tga)$" AND NOT file IN_LIST exceptions)
        list(APPEND pictures ${file})
    elseif(file MATCHES "^data/sfx/(.*\\.ogg)$")
        list(APPEND samples ${CMAKE_MATCH_1})
    endif()
endforeach()
# Font pages are pictures too: the fonts load them through the texture cache.
file(GLOB pages LIST_DIRECTORIES false RELATIVE ${TREE} ${TREE}/data/fonts/*.png)
list(SORT pages)
list(APPEND pictures ${pages})

if(data/txpreload IN_LIST written)
    string(JOIN "\r\n" text ${samples})
    file(WRITE ${TREE}/data/txpreload "${text}")
endif()
if(data/txprefetch IN_LIST written)
    string(JOIN "\r\n" text ${documents} ${pictures})
    file(WRITE ${TREE}/data/txprefetch "${text}")
endif()
