# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# cmake -DBUILD_DIR=... -DGAME=pmskreel -DNEEDED=desktop_files -P game_builds_its_install.cmake
#
# Building the game alone (as scripts/play.sh does) must build what its
# install names beside it, or `cmake --install` afterwards fails on a file
# that was never made. Reads the build's target graph from the reply of
# CMake's file API, asked for before the build was configured (an empty
# file BUILD_DIR/.cmake/api/v1/query/codemodel-v2).
set(reply ${BUILD_DIR}/.cmake/api/v1/reply)
file(GLOB index ${reply}/index-*.json)
list(GET index -1 index)
file(READ ${index} json)
string(JSON codemodel_file GET "${json}" reply codemodel-v2 jsonFile)
file(READ ${reply}/${codemodel_file} codemodel)
string(JSON targets GET "${codemodel}" configurations 0 targets)
string(JSON count LENGTH "${targets}")
math(EXPR last "${count} - 1")
set(game_file "")
set(needed_id "")
foreach(i RANGE ${last})
  string(JSON name GET "${targets}" ${i} name)
  if(name STREQUAL GAME)
    string(JSON game_file GET "${targets}" ${i} jsonFile)
  elseif(name STREQUAL NEEDED)
    string(JSON needed_id GET "${targets}" ${i} id)
  endif()
endforeach()
if(game_file STREQUAL "" OR needed_id STREQUAL "")
  message(FATAL_ERROR "the build has no target ${GAME} or no target ${NEEDED}")
endif()
file(READ ${reply}/${game_file} game)
string(JSON dependencies ERROR_VARIABLE none GET "${game}" dependencies)
string(FIND "${dependencies}" "\"${needed_id}\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "building ${GAME} does not build ${NEEDED}, which its install needs")
endif()
message(STATUS "building ${GAME} builds ${NEEDED}")
