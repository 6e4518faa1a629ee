# Quick add over a generated catalogue of 5,000 transformer definitions:
# from the first key press to the popup painted with its results after the
# catalogue was invalidated, and each further keystroke.
# Run: build/bin/bench_quickadd
if(TARGET dovel_core AND TARGET vexuiwkspmodel_testing)
  vex_add_dovel_benchmark(bench_quickadd GOOGLE_BENCHMARK TCMALLOC)
endif()
