# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Sourced by the bench scripts: the optimised build that every figure is
# measured on, in BUILD_DIR (default build-release), with JOBS parallel jobs
# (default one a core).
#
# -O2 rather than CMake's Release default of -O3, as every figure in the
# README was measured so (g++ 12 at -O3 also reports overlapping copies
# inside std::string that cannot happen, -Wrestrict).
build="${BUILD_DIR:-$root/build-release}"

release_build() {  # targets
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
    -DPMSKREEL_BENCH=ON >/dev/null
  cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "$@" >/dev/null
}
