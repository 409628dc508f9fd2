# cmake -DSOURCE=<folder> -DTREE=<folder> -P ScreenParts.cmake
#
# Writes the windows of the screens that repeat one shape, by loops, into TREE:
# - data/gui/parts/editor_palette.xml, which data/gui/editor.xml brings in through a container:
#   the board editor's tools, four to a row 42 pixels apart, each a picture with a clickable over
#   it that picks the tool's layer and character (editor_pick, which the editor defines);
# - data/gui/parts/level_numbers.xml and level_numbers_endless.xml, which the pause and the result
#   dialogs bring in through containers: the level's numbers, a label and a value to a row, with
#   and without the level score (which the endless set has not), centred in the same band;
# - data/gui/scores.xml and data/gui/splash/splash1.xml from their templates in SOURCE (the same
#   names ending in ".in"), the comment line that names a placeholder replaced by the windows it
#   stands for: the rows of the score table, the column of menu buttons. Their windows stay
#   children of the screen, where the scripts and the tests look them up by name.

cmake_minimum_required(VERSION 3.25)

# fill(<name> <placeholder> <windows>): writes the screen file from its template SOURCE/<name>.in.
function(fill name placeholder windows)
    file(READ ${SOURCE}/${name}.in text)
    string(REGEX REPLACE " *<!-- ${placeholder}[^\n]*-->\n" "${windows}" text "${text}")
    file(WRITE ${TREE}/${name} "${text}")
endfunction()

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

# The level's numbers, 26 pixels apart in a container 360 by 110: the rows of the list, centred
# down the container. id|label|value's key|value's colour
function(write_numbers file)
    list(LENGTH ARGN count)
    math(EXPR top "(110 - (26 * (${count} - 1) + 22)) / 2")
    set(text "<?xml version=\"1.0\"?>\n<!-- Written by cmake/ScreenParts.cmake. -->\n<gui>\n")
    foreach(row IN LISTS ARGN)
        string(REPLACE "|" ";" fields "${row}")
        list(GET fields 0 id)
        list(GET fields 1 label)
        list(GET fields 2 key)
        list(GET fields 3 colour)
        math(EXPR small "${top} + 4")
        string(APPEND text
            "  <text id=\"${id}_label\" x=\"10\" y=\"${small}\" font=\"hint14.xml\" color=\"9AA3D9\" text=\"${label}\"/>\n"
            "  <text id=\"${id}\" x=\"350\" y=\"${top}\" font=\"body18.xml\" color=\"${colour}\" align=\"right\" value_key=\"${key}\"/>\n")
        math(EXPR top "${top} + 26")
    endforeach()
    string(APPEND text "</gui>\n")
    file(WRITE ${TREE}/data/gui/parts/${file} "${text}")
endfunction()
set(score "score|Score|vodad_score|FFC857")
set(moves "moves|Moves|vodad_movecount|EEF0FF")
set(time "time|Time|play_time|EEF0FF")
write_numbers(level_numbers.xml ${score} "level_score|Level score|vodad_level_score|EEF0FF"
              ${moves} ${time})
write_numbers(level_numbers_endless.xml ${score} ${moves} ${time})

# The score table: a row of place, name, score and date for each of the ten places, 34 pixels
# apart under the columns' heads, with the picture that lights the player's own rows behind it.
# A name of 16 of the widest letters would reach the score: past 340 pixels it is shortened.
set(rows "")
foreach(place RANGE 9)
    math(EXPR top "148 + 34 * ${place}")
    math(EXPR line "${top} + 4")
    math(EXPR small "${top} + 6")
    math(EXPR rank "${place} + 1")
    set(body "font=\"body18.xml\"")
    string(APPEND rows
        "  <image id=\"mine${place}\" x=\"70\" y=\"${top}\" w=\"660\" h=\"30\" texture=\"data/gfx/gui/row_highlight.png\" visible=\"false\"/>\n"
        "  <text id=\"rank${place}\" x=\"110\" y=\"${line}\" ${body} color=\"9AA3D9\" align=\"right\" text=\"${rank}.\"/>\n"
        "  <text id=\"name${place}\" x=\"130\" y=\"${line}\" ${body} color=\"EEF0FF\" max_width=\"340\" value_key=\"score_name${place}\"/>\n"
        "  <text id=\"score${place}\" x=\"570\" y=\"${line}\" ${body} color=\"FFC857\" align=\"right\" value_key=\"score_value${place}\"/>\n"
        "  <text id=\"date${place}\" x=\"720\" y=\"${small}\" font=\"hint14.xml\" color=\"9AA3D9\" align=\"right\" value_key=\"score_date${place}\"/>\n")
endforeach()
fill(data/gui/scores.xml @SCORE_ROWS@ "${rows}")

# The main menu: buttons 58 pixels apart that rise into place one after another, 15 milliseconds
# apart. name|caption|tab stop|what a click does after the click sound
set(buttons
    "play|Play|1|gui_load('data/gui/game.xml')"
    "players|Players|2|gui_load('data/gui/players.xml')"
    "levelsets|Level sets|3|gui_load('data/gui/levelsets.xml')"
    "scores|Scores|4|open_over('data/gui/scores.xml')"
    "options|Options|5|gui_load('data/gui/options.xml')"
    "demo|Demo|6|gui_load('data/gui/demo.xml')"
    "quit|Quit|7|menu_quit")
set(menu "")
set(index 0)
foreach(button IN LISTS buttons)
    string(REPLACE "|" ";" fields "${button}")
    list(GET fields 0 id)
    list(GET fields 1 caption)
    list(GET fields 2 tabstop)
    list(GET fields 3 action)
    math(EXPR y "120 + 58 * ${index}")
    math(EXPR risen "180 + 15 * ${index}")
    string(APPEND menu
        "  <button id=\"${id}\" x=\"280\" y=\"${y}\" w=\"240\" h=\"50\" style=\"data/styles/button.xml\" text=\"${caption}\" tabstop=\"${tabstop}\">\n"
        "    <on_create_animation>\n"
        "      <key tm=\"0\"><scale x=\"1\" y=\"1\"/><move x=\"0\" y=\"12\"/><color value=\"FFFFFF00\"/></key>\n"
        "      <key tm=\"${risen}\"><scale x=\"1\" y=\"1\"/><color value=\"FFFFFFFF\"/></key>\n"
        "    </on_create_animation>\n"
        "    <handlers>\n"
        "      <handler name=\"on_click\" code=\"click { ${action} }\"/>\n"
        "    </handlers>\n"
        "  </button>\n")
    math(EXPR index "${index} + 1")
endforeach()
fill(data/gui/splash/splash1.xml @MENU_BUTTONS@ "${menu}")
