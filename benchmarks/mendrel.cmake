# The transformer design program's benchmark (included from
# benchmarks/CMakeLists.txt after find_package(benchmark)).
# Run: build/bin/bench_mendrel
if(TARGET mendrel_core)
  add_executable(bench_mendrel ${CMAKE_CURRENT_LIST_DIR}/bench_mendrel.cpp)
  target_link_libraries(bench_mendrel PRIVATE mendrel_core platform::seams benchmark::benchmark Qt6::Test)
  if(NOT VEX_SANITIZE)
    target_link_libraries(bench_mendrel PRIVATE PkgConfig::TCMALLOC)
  endif()
  target_compile_definitions(bench_mendrel PRIVATE VEX_MENDREL_BINARY="$<TARGET_FILE:vexmendrel>")
  set_target_properties(bench_mendrel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
