# cmake -DTOOL=kftool -DIN=kftool.1.in -DOUT=kftool.1 -DVERSION=x -P makeman.cmake
# Fills kftool's manual page with the commands the program itself lists, so the page names
# every subcommand the tool has.
execute_process(COMMAND ${TOOL} help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "kftool help failed: ${rc}")
endif()
string(REPLACE "\n" ";" lines "${help}")
set(COMMANDS "")
foreach(line IN LISTS lines)
    if(line MATCHES "^  kftool ([^ ]+( [a-z-]+)?) ?(.*)$")
        # Two-word commands come as "user create USAGE"; the registry's name is what help shows.
        set(entry "${line}")
        string(REGEX REPLACE "^  kftool " "" entry "${entry}")
        string(REPLACE "\\" "\\e" entry "${entry}")
        string(REPLACE "-" "\\-" entry "${entry}")
        string(APPEND COMMANDS ".TP\n.B kftool ${entry}\n")
    endif()
endforeach()
string(APPEND COMMANDS ".TP\n.B kftool help\nLists the commands with their arguments.\n.PP\nEvery command answers\n.B \\-\\-help\nwith its own usage.\n")
file(READ ${IN} page)
string(REPLACE "@COMMANDS@" "${COMMANDS}" page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
file(WRITE ${OUT} "${page}")
