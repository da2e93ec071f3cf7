# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The real program in an X session (label xvfb).
add_test(NAME xvfb.pmskreel_window
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/pmskreel_window_test.sh
                 $<TARGET_FILE:pmskreel> $<TARGET_FILE:x_window_tool> ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(xvfb.pmskreel_window PROPERTIES LABELS xvfb SKIP_RETURN_CODE 77 TIMEOUT 120)
add_test(NAME xvfb.window_manager
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_manager_test.sh
                 $<TARGET_FILE:pmskreel> $<TARGET_FILE:x_window_tool> ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(xvfb.window_manager PROPERTIES LABELS xvfb SKIP_RETURN_CODE 77 TIMEOUT 120)
# A game recorded in the window, checked headless and watched again.
add_test(NAME xvfb.replay_round_trip
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/replay_round_trip_test.sh
                 $<TARGET_FILE:pmskreel> $<TARGET_FILE:skreel-sim> $<TARGET_FILE:skreel_calendar>
                 $<TARGET_FILE:x_window_tool> ${CMAKE_CURRENT_BINARY_DIR}/replay-round-trip)
set_tests_properties(xvfb.replay_round_trip PROPERTIES LABELS xvfb SKIP_RETURN_CODE 77 TIMEOUT 120)
# A game of the window entered in the world records of this build's server.
get_target_property(world_sources world_play SOURCES)
if(TARGET pmskreel-records AND "WorldClient.cpp" IN_LIST world_sources)
  add_test(NAME xvfb.world_window
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/world_window_test.sh
                   $<TARGET_FILE:pmskreel> $<TARGET_FILE:pmskreel-records>
                   $<TARGET_FILE:x_window_tool> ${CMAKE_CURRENT_BINARY_DIR}/world-window)
  set_tests_properties(xvfb.world_window PROPERTIES LABELS xvfb SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
