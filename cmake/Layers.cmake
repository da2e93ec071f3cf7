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

# The table of the layers (cmake/layers.txt), read once: for each folder its
# libraries, the folders it uses and where it is built.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/layers.txt pmskreel_layer_lines REGEX "^[^#]")
# A changed table changes the link lines: the build configures itself again.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                                        ${CMAKE_CURRENT_LIST_DIR}/layers.txt)
set(PMSKREEL_LAYERS "")
foreach(line ${pmskreel_layer_lines})
  string(REGEX MATCH "^([^ ]+) +([^ ]+) +([^ ]+) +([^ ]+) +\\|" row "${line}")
  if(NOT row)
    message(FATAL_ERROR "cmake/layers.txt: cannot read the line '${line}'")
  endif()
  set(folder ${CMAKE_MATCH_1})
  list(APPEND PMSKREEL_LAYERS ${folder})
  string(REPLACE "," ";" libraries "${CMAKE_MATCH_2}")
  string(REPLACE "," ";" uses "${CMAKE_MATCH_3}")
  list(REMOVE_ITEM libraries -)
  list(REMOVE_ITEM uses -)
  set(PMSKREEL_LAYER_LIBRARIES_${folder} ${libraries})
  set(PMSKREEL_LAYER_USES_${folder} ${uses})
  set(PMSKREEL_LAYER_BUILT_${folder} ${CMAKE_MATCH_4})
endforeach()

# The folders built where `built` says one of the given places, bottom up.
function(pmskreel_layers_built out)
  set(folders "")
  foreach(folder ${PMSKREEL_LAYERS})
    if(PMSKREEL_LAYER_BUILT_${folder} IN_LIST ARGN)
      list(APPEND folders ${folder})
    endif()
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# pmskreel_link_layers(<target> <folder>)
#   Links <target> to the libraries of the folders that the table lets
#   <folder> use; a library that this build does not make (the page leaves
#   some out) is passed over.
function(pmskreel_link_layers target folder)
  if(NOT DEFINED PMSKREEL_LAYER_BUILT_${folder})
    message(FATAL_ERROR "${folder} is not a folder of cmake/layers.txt")
  endif()
  foreach(used ${PMSKREEL_LAYER_USES_${folder}})
    string(REGEX REPLACE "/\\*$" "" used "${used}")
    foreach(library ${PMSKREEL_LAYER_LIBRARIES_${used}})
      target_link_libraries(${target} PUBLIC $<TARGET_NAME_IF_EXISTS:${library}>)
    endforeach()
  endforeach()
endfunction()
