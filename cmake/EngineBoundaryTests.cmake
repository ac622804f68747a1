# Tests of the engine's boundaries. SDL stays in the engine's platform library: the link closure of
# every other library and tool under src/, what the binaries of the tools, the benchmarks and the
# tests that do not open a window or a font link themselves (a tool may still load SDL through a
# library of its own, as the sound generator does through FluidSynth), and the includes of every
# source file are checked. The
# engine's internal headers are included by the engine's own sources only. Included by
# tests/CMakeLists.txt; the tests are made at the end of the top-level folder, once every target
# exists.
function(veltrane_collect_targets directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    veltrane_collect_targets(${child} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Every library and imported name `target` links, directly or through others.
function(veltrane_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item STREQUAL "" OR item MATCHES "^::@" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(NOT TARGET ${item})
      continue()
    endif()
    get_target_property(type ${item} TYPE)
    get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${item} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    foreach(link ${links})
      if(link)
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(veltrane_is_built target out)
  get_target_property(type ${target} TYPE)
  if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The targets of the top-level folder `prefix` ("src", "tests", "bench") and of every folder in it.
function(veltrane_targets_under prefix out)
  get_property(children DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  set(targets "")
  foreach(child ${children})
    if(child MATCHES "^${PROJECT_SOURCE_DIR}/${prefix}(/|$)")
      veltrane_collect_targets(${child} more)
      list(APPEND targets ${more})
    endif()
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(veltrane_add_engine_boundary_tests)
  set(veltrane_sdl_platform veltrane_engine_sdl)
  # The targets that may link SDL: the platform, the game itself, the tests of both, and the
  # benchmarks, which time a window's frames through the platform's drawing.
  set(veltrane_sdl_users ${veltrane_sdl_platform} veltrane tests_engine_sdl tests_app veltrane-bench)
  veltrane_targets_under(src source_targets)
  set(closures "")
  foreach(target ${source_targets})
    veltrane_is_built(${target} built)
    if(NOT built OR (target IN_LIST veltrane_sdl_users AND NOT target STREQUAL veltrane_sdl_platform))
      continue()
    endif()
    veltrane_link_closure(${target} closure)
    list(JOIN closure " " closure)
    string(APPEND closures "${target}: ${closure}\n")
  endforeach()
  set(closures_file ${CMAKE_BINARY_DIR}/link-closures.txt)
  file(WRITE ${closures_file} "${closures}")
  add_test(NAME NoSdl.LinkClosuresOfTheCoreAndTheGameLibraries
    COMMAND ${CMAKE_COMMAND} -DCLOSURES=${closures_file} -DPLATFORM=${veltrane_sdl_platform}
            -P ${PROJECT_SOURCE_DIR}/cmake/NoSdlCheck.cmake)

  veltrane_targets_under(tests test_targets)
  veltrane_targets_under(bench bench_targets)
  set(binaries "")
  foreach(target ${source_targets} ${test_targets} ${bench_targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" AND NOT target IN_LIST veltrane_sdl_users)
      list(APPEND binaries "$<TARGET_FILE:${target}>")
    endif()
  endforeach()
  list(JOIN binaries "," binaries)
  add_test(NAME NoSdl.ToolsBenchmarksAndTestsOfTheGameLibraries
    COMMAND ${CMAKE_COMMAND} "-DBINARIES=${binaries}" "-DPLATFORM_BINARY=$<TARGET_FILE:veltrane>"
            -P ${PROJECT_SOURCE_DIR}/cmake/NoSdlCheck.cmake)

  set(sources ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/bench ${PROJECT_SOURCE_DIR}/fuzz)
  list(JOIN sources "," sources)
  add_test(NAME NoSdl.HeadersOnlyInThePlatformAndItsUsers
    COMMAND ${CMAKE_COMMAND} "-DPATTERN=(SDL2/)?SDL[_A-Za-z]*[.]h" "-DROOTS=${sources}"
            "-DALLOWED=${PROJECT_SOURCE_DIR}/src/engine/sdl,${PROJECT_SOURCE_DIR}/tests/engine/sdl"
            -P ${PROJECT_SOURCE_DIR}/cmake/IncludeBoundaryCheck.cmake)
  add_test(NAME NoSdl.PlatformHeadersOnlyInTheGameAndItsTests
    COMMAND ${CMAKE_COMMAND} "-DPATTERN=engine/sdl/" "-DROOTS=${sources}"
            "-DALLOWED=${PROJECT_SOURCE_DIR}/src/engine/sdl,${PROJECT_SOURCE_DIR}/src/app,${PROJECT_SOURCE_DIR}/tests/engine/sdl,${PROJECT_SOURCE_DIR}/tests/app,${PROJECT_SOURCE_DIR}/bench"
            -P ${PROJECT_SOURCE_DIR}/cmake/IncludeBoundaryCheck.cmake)
  add_test(NAME Engine.InternalHeadersOnlyInTheEngine
    COMMAND ${CMAKE_COMMAND} "-DPATTERN=engine/internal/" "-DROOTS=${sources}"
            "-DALLOWED=${PROJECT_SOURCE_DIR}/src/engine"
            -P ${PROJECT_SOURCE_DIR}/cmake/IncludeBoundaryCheck.cmake)
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL veltrane_add_engine_boundary_tests)
