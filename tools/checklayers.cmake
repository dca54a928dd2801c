# Checks that the folders of src/ include one another one way only, floor by floor:
#
#     core  <-  files  <-  ui  <-  plot, selection, styles, view, params, update  <-  app
#
# and that core includes no Qt header and files none of Qt Widgets.
#
#     cmake -DSOURCE_DIR=<a src folder> [-DWIDGETS_HEADERS=<Qt's QtWidgets include folder>]
#           -P checklayers.cmake
#
# Names every file and include line that includes a header of a folder its own may not include, every
# folder of src/ missing from the table, and any way round the table that leads a folder back
# to itself; then fails.
cmake_minimum_required(VERSION 3.25)

# What each folder may include besides its own headers. Feature folders may use one another in
# one direction only; a new pair goes here, and the check of the table below refuses it if the
# other direction is already allowed.
set(floors core files ui plot selection styles view params update app)
set(allowed_core)
set(allowed_files core)
set(allowed_ui core files)
set(allowed_plot core files ui)
set(allowed_selection core files ui plot)
set(allowed_styles core files ui plot)
set(allowed_view core files ui plot selection)
set(allowed_params core files ui)
set(allowed_update core files ui)
set(allowed_app core files ui plot selection styles view params update)
# The files directly in src/ (main.cpp) start the program: they may include any folder.
set(allowed_top ${floors})

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "checklayers: give the src folder as -DSOURCE_DIR=...")
endif()

set(faults)

# The table itself: no folder may reach itself through the folders it may include.
foreach(floor IN LISTS floors)
    set(reached ${allowed_${floor}})
    set(grown TRUE)
    while(grown)
        set(grown FALSE)
        foreach(below IN LISTS reached)
            foreach(next IN LISTS allowed_${below})
                if(NOT next IN_LIST reached)
                    list(APPEND reached ${next})
                    set(grown TRUE)
                endif()
            endforeach()
        endforeach()
    endwhile()
    if(floor IN_LIST reached)
        list(APPEND faults "the table lets ${floor} reach itself")
    endif()
endforeach()

# Every folder of src/ has its row.
file(GLOB entries LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${SOURCE_DIR}/${entry}" AND NOT entry IN_LIST floors)
        list(APPEND faults "src/${entry} has no row in the table of tools/checklayers.cmake")
    endif()
endforeach()

# Qt Widgets' header names, for files' rule.
set(widgets_headers)
if(WIDGETS_HEADERS AND IS_DIRECTORY "${WIDGETS_HEADERS}")
    file(GLOB widgets_headers RELATIVE "${WIDGETS_HEADERS}" "${WIDGETS_HEADERS}/Q*")
endif()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(source IN LISTS sources)
    if(source MATCHES "^([^/]+)/")
        set(floor "${CMAKE_MATCH_1}")
    else()
        set(floor top)
    endif()
    if(NOT floor STREQUAL "top" AND NOT floor IN_LIST floors)
        continue()  # reported above
    endif()
    # Include lines only: they hold no semicolon that would split CMake's list.
    file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^/\"]+)/")
            set(target "${CMAKE_MATCH_1}")
            if(NOT target STREQUAL floor AND NOT target IN_LIST allowed_${floor}
               AND (target IN_LIST floors OR IS_DIRECTORY "${SOURCE_DIR}/${target}"))
                list(APPEND faults "src/${source}: ${floor} may not include ${target}: ${line}")
            endif()
        elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(Q[^>]*)>")
            set(header "${CMAKE_MATCH_1}")
            if(floor STREQUAL "core")
                list(APPEND faults "src/${source}: core uses only the standard library: ${line}")
            elseif(floor STREQUAL "files"
                   AND (header MATCHES "^QtWidgets" OR header IN_LIST widgets_headers))
                list(APPEND faults "src/${source}: files may not use Qt Widgets: ${line}")
            endif()
        endif()
    endforeach()
endforeach()

if(faults)
    foreach(fault IN LISTS faults)
        message(NOTICE "${fault}")
    endforeach()
    list(LENGTH faults count)
    message(FATAL_ERROR "The includes of src/ do not run one way: ${count} faults above")
endif()
list(LENGTH sources count)
message(STATUS "checklayers: ${count} files of src/ include one way")
