# cmake -DTREE=<folder> -P ScreenParts.cmake
#
# Writes the screen parts that repeat one shape into TREE/data/gui/parts, for the screens to bring
# in through a container's "filename":
# - editor_palette.xml: the board editor's tools, four to a row 42 pixels apart, each a picture
#   with a clickable over it that picks the tool's layer and character (editor_pick, which
#   data/gui/editor.xml defines).

cmake_minimum_required(VERSION 3.25)

# The first picture of a ball's sprite sheet.
set(ball "<rect x=\"0\" y=\"0.156250\" w=\"0.156250\" h=\"0.156250\"/>")
set(erase "data/gfx/gui/icon_close.png")
# layer|character|texture|uv rectangle (none for the whole picture)
set(tools
    "0|1|data/gfx/grid_block.png|"
    "0|2|data/gfx/backgrounds/grid_blocks.png|<rect x=\"0.5\" y=\"0\" w=\"0.5\" h=\"0.5\"/>"
    "0|3|data/gfx/backgrounds/grid_blocks.png|<rect x=\"0\" y=\"0.5\" w=\"0.5\" h=\"0.5\"/>"
    "0|0|${erase}|")
set(characters 1 2 3 4 5 6 7 8 9 a b c d e f g h)
set(balls ball0 ball1 ball2 ball3 ball4 ball5 ball6 hameleon bomb bad freeze rc0 rc1 rc2 rc3 rc4 rc5)
foreach(character name IN ZIP_LISTS characters balls)
    list(APPEND tools "1|${character}|data/gfx/balls/${name}.png|${ball}")
endforeach()
list(APPEND tools "1|0|${erase}|" "2|1|data/gfx/lock.png|" "2|0|${erase}|")

set(text "<?xml version=\"1.0\"?>\n<!-- Written by cmake/ScreenParts.cmake. -->\n<gui>\n")
set(index 0)
foreach(tool IN LISTS tools)
    string(REPLACE "|" ";" fields "${tool}")
    list(GET fields 0 layer)
    list(GET fields 1 character)
    list(GET fields 2 texture)
    list(LENGTH fields count)
    set(uv "")
    if(count GREATER 3)
        list(GET fields 3 uv)
    endif()
    math(EXPR x "${index} % 4 * 42")
    math(EXPR y "${index} / 4 * 42")
    set(place "x=\"${x}\" y=\"${y}\" w=\"36\" h=\"36\"")
    string(APPEND text
        "  <image id=\"tool${index}\" ${place} texture=\"${texture}\">${uv}</image>\n"
        "  <clickable id=\"pick${index}\" ${place}>\n"
        "    <handlers>\n"
        "      <handler name=\"on_click\" code=\"editor_pick('${layer}', '${character}')\"/>\n"
        "    </handlers>\n"
        "  </clickable>\n")
    math(EXPR index "${index} + 1")
endforeach()
string(APPEND text "</gui>\n")
file(WRITE ${TREE}/data/gui/parts/editor_palette.xml "${text}")
