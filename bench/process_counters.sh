# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# What /proc counts of one process, summed over all its threads; sourced by
# the measuring scripts.

# Nanoseconds of CPU the process's threads have used: the scheduler's own
# count, finer than the clock ticks of /proc/PID/stat.
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f\n", sum }'
}
# Times the process's threads gave up the processor or were made to: each
# is a wake-up that a program waiting for nothing would not have.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches:/ { sum += $2 } END { printf "%.0f\n", sum }'
}
