# Workspace comparison benchmark (included from benchmarks/CMakeLists.txt
# after find_package(benchmark)). Run: build/bin/bench_diff
find_package(benchmark QUIET)
if(benchmark_FOUND AND TARGET vexuiwkspmodel_testing AND TARGET wkspdiff)
  add_executable(bench_diff ${CMAKE_CURRENT_LIST_DIR}/bench_diff.cpp)
  target_link_libraries(bench_diff PRIVATE libs::wkspdiff platform::vexuiwkspmodel_testing
    platform::vexuiwkspmodel platform::vextransform platform::seams benchmark::benchmark Qt6::Core)
  target_include_directories(bench_diff PRIVATE ${CMAKE_SOURCE_DIR}/tests/vexuiwkspmodel ${CMAKE_CURRENT_LIST_DIR})
  target_compile_definitions(bench_diff PRIVATE
    VEX_STARTER_TRANSFORMERS="${CMAKE_SOURCE_DIR}/platform/vextransform/transformers")
  set_target_properties(bench_diff PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
