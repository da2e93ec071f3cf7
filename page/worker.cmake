# SPDX-FileCopyrightText: the pmSkreel developers
# SPDX-License-Identifier: MIT
# cmake -DPAGE=DIR -DIN=service-worker.js.in -P worker.cmake: the page's
# service worker with the build id of the files it keeps, so that every
# build that changes any of them has a worker of its own.
set(digest "")
foreach(file index.html page.js world_panel.js pmskreel.js pmskreel.wasm pmskreel.data manifest.webmanifest)
  file(SHA256 ${PAGE}/${file} one)
  string(APPEND digest ${one})
endforeach()
string(SHA256 digest "${digest}")
string(SUBSTRING ${digest} 0 16 PAGE_BUILD_ID)
configure_file(${IN} ${PAGE}/service-worker.js @ONLY)
