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
