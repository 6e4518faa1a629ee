# Workspace model benchmark (included from benchmarks/CMakeLists.txt after
# find_package(benchmark)). Run: build/bin/bench_model
find_package(benchmark QUIET)
if(benchmark_FOUND AND TARGET vexuiwkspmodel_testing)
  add_executable(bench_model ${CMAKE_CURRENT_LIST_DIR}/bench_model.cpp)
  target_link_libraries(bench_model PRIVATE platform::vexuiwkspmodel_testing platform::vexuiwkspmodel
    platform::vextransform platform::seams benchmark::benchmark Qt6::Core)
  target_include_directories(bench_model PRIVATE ${CMAKE_SOURCE_DIR}/tests/vexuiwkspmodel)
  target_compile_definitions(bench_model PRIVATE
    VEX_STARTER_TRANSFORMERS="${CMAKE_SOURCE_DIR}/platform/vextransform/transformers")
  set_target_properties(bench_model PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
