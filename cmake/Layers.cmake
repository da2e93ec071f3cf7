# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# Each library shows its dependents the headers of its own folder and nothing
# else: its public include directory is a folder of the build tree that holds
# links to exactly those headers, so that an include of a layer a target does
# not link fails to compile instead of passing unnoticed.

# pmskreel_public_headers(<target> <folder> [HEADERS <file>...])
#   <folder>: the source folder, relative to the project root, whose path the
#   includes spell ("world" for #include "world/PlayChar.h").
#   HEADERS: only these files of the folder are shown; without it, the whole
#   folder is.
function(pmskreel_public_headers target folder)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "HEADERS")
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  if(ARG_HEADERS)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header ${ARG_HEADERS})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${header} ${root}/${folder}/${header} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
