# veltrane_library(NAME [DEPS lib...])
# One static library per subsystem folder, built from every .cpp below it except the
# build-time tools under generators/ and the folders that hold a library of their own (a
# CMakeLists.txt). Headers are included as "NAME/file.h" from src/.
# DEPS names what the library really uses: the game libraries it includes (each one below it
# in the order of the top-level CMakeLists.txt) and the outside packages it needs.
function(veltrane_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/generators/")
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(nested_list ${nested})
    get_filename_component(nested_folder ${nested_list} DIRECTORY)
    set(kept "")
    foreach(source ${sources})
      string(FIND "${source}" "${nested_folder}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept ${source})
      endif()
    endforeach()
    set(sources ${kept})
  endforeach()
  set(target veltrane_${name})
  foreach(dep IN LISTS ARG_DEPS)
    # A game library that is not made yet lies above this one, or does not exist.
    if(dep MATCHES "^veltrane_" AND NOT TARGET ${dep})
      message(FATAL_ERROR "${target} names ${dep}, which is not a library below it")
    endif()
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC veltrane_options ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE veltrane_options ${ARG_DEPS})
  endif()
  veltrane_check_includes(${target} ${CMAKE_CURRENT_SOURCE_DIR} ${name} ${ARG_DEPS})
endfunction()

# veltrane_check_includes(TARGET FOLDER [OWN_NAME] [lib...])
# Before TARGET is built, every `#include "X/..."` of the sources and headers under FOLDER
# (generators/ below it aside) whose X is a library folder of src/ must name OWN_NAME or one of the
# listed veltrane_X libraries; otherwise the build stops with the file, the line and the
# library to add.
function(veltrane_check_includes target folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  # A generators/ folder below FOLDER holds tools of their own, each checked by its own target.
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" folder_pattern "${folder}")
  list(FILTER files EXCLUDE REGEX "^${folder_pattern}/(.*/)?generators/")
  if(NOT files)
    return()
  endif()
  set(allowed)
  foreach(dep IN LISTS ARGN)
    string(REGEX REPLACE "^veltrane_" "" dep_name ${dep})
    list(APPEND allowed ${dep_name})
  endforeach()
  list(JOIN allowed "," allowed)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.txt)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp)
  file(WRITE ${list_file}.new "${files}")
  file(COPY_FILE ${list_file}.new ${list_file} ONLY_IF_DIFFERENT)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DTARGET=${target} -DALLOWED=${allowed} -DFILES=${list_file}
            -DSOURCE_ROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${files} ${list_file} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking that ${target} includes only the libraries it names"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()
