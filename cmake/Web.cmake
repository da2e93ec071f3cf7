# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# The page build: the program's layers compiled by Emscripten, then the
# page around it (page/). The tools that run at build time (the pictures'
# encoder, the glyph baker, the icon's drawer) come from a native build of
# the same tree, PMSKREEL_HOST_BUILD (scripts/web.sh makes it).
set(PMSKREEL_HOST_BUILD "" CACHE PATH "A native build of this tree with its build-time tools")
if(NOT EXISTS "${PMSKREEL_HOST_BUILD}/tools/art/skreel-mkbitmaps")
  message(FATAL_ERROR "PMSKREEL_HOST_BUILD must name a native build with its tools built")
endif()
foreach(tool skreel-mkbitmaps:tools/art/skreel-mkbitmaps pmskreel-bake-glyphs:pmskreel-bake-glyphs
             skreel-mkicon:packaging/skreel-mkicon)
  string(REPLACE ":" ";" parts ${tool})
  list(GET parts 0 name)
  list(GET parts 1 path)
  add_executable(${name} IMPORTED)
  # Native programs: run as they are, not through Node.
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${PMSKREEL_HOST_BUILD}/${path}
                                           CROSSCOMPILING_EMULATOR "")
endforeach()
# The 5 MiB stack Emscripten gave before 3.1.27 (64 KiB since, too small for the game's calls).
add_link_options("SHELL:-s TOTAL_STACK=5242880")
pmskreel_layers_built(layers page)
foreach(dir ${layers})
  add_subdirectory(${dir})
endforeach()
# The page's own build files stay out of the folder it is served from.
add_subdirectory(page ${PROJECT_BINARY_DIR}/page-build)
