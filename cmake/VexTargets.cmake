# Helpers shared by every CMakeLists.txt of the suite.

function(vex_add_subdirectories pattern)
  file(GLOB found RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/${pattern}")
  list(SORT found)
  foreach(f IN LISTS found)
    get_filename_component(dir "${f}" DIRECTORY)
    add_subdirectory("${dir}")
  endforeach()
endfunction()

# vex_add_library(name sources...)
# A library of the project's own, static or shared as VEX_SHARED_LIBS says.
function(vex_add_library name)
  add_library(${name} ${VEX_LIBRARY_TYPE} ${ARGN})
  # No library here exports through a macro. Without CMake's <name>_EXPORTS
  # define a static and a shared build compile the same objects, so ccache
  # serves both and switching a build folder over only links again.
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
endfunction()

# vex_add_platform_library(name SOURCES ... [LIBS ...])
# A stand-in library (static or shared, see VEX_SHARED_LIBS) with a public
# include folder "include".
function(vex_add_platform_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  vex_add_library(${name} ${A_SOURCES})
  add_library(platform::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include")
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# vex_add_program(name SOURCES ... [LIBS ...])
# A GUI program; every program uses tcmalloc as its allocator (except in
# the fuzz and sanitizer builds, where the address sanitizer brings its own).
function(vex_add_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  if(NOT VEX_FUZZ AND NOT VEX_SANITIZE)
    target_link_libraries(${name} PRIVATE PkgConfig::TCMALLOC)
  endif()
endfunction()

# vex_add_qt_test(name SOURCES ... [LIBS ...] [TIMEOUT s])
# A Qt Test program run headless by CTest.
function(vex_add_qt_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} Qt6::Test)
  # Helpers shared by several tests (the program opened on the sample).
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests/common")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;VEX_STANDIN_TESTSUITE=1;VEX_STANDIN_HOME=${CMAKE_BINARY_DIR}/bin/;VEX_STANDIN_FIXTURES=${CMAKE_SOURCE_DIR}/platform/fixtures/;VEX_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
