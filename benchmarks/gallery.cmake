# The gallery's search over a generated catalogue of 5,000 transformer
# definitions: one keystroke (help text, abbreviations, rows, the search
# folder refilled). Aim: under 16 ms a keystroke. Run: build/bin/bench_gallery
if(TARGET dovel_core AND TARGET vexuiwkspmodel_testing)
  vex_add_dovel_benchmark(bench_gallery GOOGLE_BENCHMARK)
endif()
