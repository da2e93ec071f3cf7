# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Decides whether the benchmarks are built (PMSKREEL_BENCH_BUILT) from
# PMSKREEL_BENCH: AUTO builds them when Google Benchmark is found and says
# so when it is not, ON fails without it, OFF leaves them out. They need the
# test support, so they are never built without BUILD_TESTING.
set(PMSKREEL_BENCH_BUILT FALSE)
if(NOT PMSKREEL_BENCH MATCHES "^(AUTO|ON|OFF)$")
  message(FATAL_ERROR "PMSKREEL_BENCH is AUTO, ON or OFF, not '${PMSKREEL_BENCH}'")
endif()
if(PMSKREEL_BENCH STREQUAL "OFF")
  return()
endif()
if(NOT BUILD_TESTING)
  if(PMSKREEL_BENCH STREQUAL "ON")
    message(FATAL_ERROR "PMSKREEL_BENCH=ON needs BUILD_TESTING=ON: the benchmarks use the test support")
  endif()
  return()
endif()
if(PMSKREEL_BENCH STREQUAL "ON")
  find_package(benchmark REQUIRED)
else()
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    message(STATUS "Google Benchmark not found: the benchmarks are skipped (PMSKREEL_BENCH=ON insists)")
    return()
  endif()
endif()
set(PMSKREEL_BENCH_BUILT TRUE)

# The X extensions that bench/compare.sh's probes use to press keys and see
# the window's damage as a second client; without them the probes are left
# out and said so.
pkg_check_modules(BENCH_X11 IMPORTED_TARGET x11)
pkg_check_modules(BENCH_XTST IMPORTED_TARGET xtst)
pkg_check_modules(BENCH_XDAMAGE IMPORTED_TARGET xdamage)
if(BENCH_X11_FOUND AND BENCH_XTST_FOUND AND BENCH_XDAMAGE_FOUND)
  set(PMSKREEL_BENCH_X_TOOLS TRUE)
else()
  set(PMSKREEL_BENCH_X_TOOLS FALSE)
  message(STATUS "libxtst or libxdamage not found: bench/compare.sh's X probes are skipped")
endif()
