# The engine's run of 1,000,000 CSV rows through an AttributeManager and a
# Tester into a CSV and a Feature JSON writer, beside ogr2ogr on the same
# file, each run a process of its own (its peak memory its own).
# Then a Clipper of 170,000 and 1,700,000 points by 220 areas beside the
# same clip as a plain C program on GEOS's C API (bench_directclip).
# Run: build/bin/bench_enginerun (needs the build's vex and bench_directclip).
pkg_check_modules(GEOS REQUIRED IMPORTED_TARGET geos)
add_executable(bench_directclip ${CMAKE_CURRENT_LIST_DIR}/directclip.c)
target_link_libraries(bench_directclip PRIVATE PkgConfig::GEOS)
set_target_properties(bench_directclip PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(bench_enginerun ${CMAKE_CURRENT_LIST_DIR}/bench_enginerun.cpp)
  target_link_libraries(bench_enginerun PRIVATE platform::vexutil benchmark::benchmark Qt6::Core)
  target_compile_definitions(bench_enginerun PRIVATE VEX_BENCH_HOME="${CMAKE_BINARY_DIR}/bin/")
  set_target_properties(bench_enginerun PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  add_dependencies(bench_enginerun vexengine bench_directclip)
endif()
