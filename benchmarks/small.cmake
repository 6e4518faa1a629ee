# The three small programs: a second vexhelp start handing its request to
# the running viewer, vextrellan's window from construction to first paint,
# a 100,000-line translation log with the window's longest stall, and the
# engine's expression parser on a long sum.
# Run: build/bin/bench_small (needs the build's vexhelp, vex and vexworker).
find_package(benchmark QUIET)
if(benchmark_FOUND AND TARGET help_core AND TARGET trellan_core)
  add_executable(bench_small ${CMAKE_CURRENT_LIST_DIR}/bench_small.cpp)
  target_link_libraries(bench_small PRIVATE help_core trellan_core platform::vexengine_core platform::seams
    benchmark::benchmark
    Qt6::Widgets Qt6::Test)
  if(NOT VEX_SANITIZE AND NOT VEX_FUZZ)
    target_link_libraries(bench_small PRIVATE PkgConfig::TCMALLOC)
  endif()
  target_compile_definitions(bench_small PRIVATE VEX_BENCH_HOME="${CMAKE_BINARY_DIR}/bin/"
    VEX_BENCH_FIXTURES="${CMAKE_SOURCE_DIR}/platform/fixtures/" VEX_BENCH_SOURCE="${CMAKE_SOURCE_DIR}/")
  set_target_properties(bench_small PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  add_dependencies(bench_small vexhelp vexengine)
endif()
