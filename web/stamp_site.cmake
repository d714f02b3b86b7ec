# Writes the site from its assembled parts, stamped with the build's id: the
# first 16 hex digits of a SHA-256 over every part's name and content, so any
# change of any file makes a new build. The id replaces @BUILD@ in index.html
# (the addresses of the script and the module) and in sw.js (its cache), the
# other files are copied as they are.
# cmake -DPARTS=folder -DOUTPUT=folder -P stamp_site.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE parts RELATIVE "${PARTS}" "${PARTS}/*")
list(SORT parts)
set(digest "")
foreach(part IN LISTS parts)
    file(SHA256 "${PARTS}/${part}" part_hash)
    string(APPEND digest "${part} ${part_hash}\n")
endforeach()
string(SHA256 build "${digest}")
string(SUBSTRING "${build}" 0 16 build)

foreach(part IN LISTS parts)
    get_filename_component(folder "${OUTPUT}/${part}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    if(part STREQUAL "index.html" OR part STREQUAL "sw.js")
        file(READ "${PARTS}/${part}" text)
        string(REPLACE "@BUILD@" "${build}" text "${text}")
        file(WRITE "${OUTPUT}/${part}" "${text}")
    else()
        file(COPY_FILE "${PARTS}/${part}" "${OUTPUT}/${part}" ONLY_IF_DIFFERENT)
    endif()
endforeach()
message(STATUS "Site ${OUTPUT}: build ${build}")
