# The list the rooms check reads (keyfarer/tests/check_rooms.py): every target of keyfarer with
# the folder of the CMakeLists.txt that defines it and each of its sources, one
# "target|folder|source" line per source. Written at the end of the configure step, when every
# folder has added its targets and sources.

function(kf_rooms_collect_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        kf_rooms_collect_targets(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(kf_rooms_write_target_sources file)
    kf_rooms_collect_targets(${CMAKE_SOURCE_DIR}/keyfarer targets)
    set(text "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(folder ${target} SOURCE_DIR)
        get_target_property(sources ${target} SOURCES)
        foreach(source IN LISTS sources)
            string(APPEND text "${target}|${folder}|${source}\n")
        endforeach()
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()
