# Writes the web app's manifest and service worker beside the built game:
#   cmake -DOUT=build/web -DSRC=tools/web -DVERSION=0.1.0 -DNAME=NineLives -P WebApp.cmake
# The service worker lists every file the game needs and names its cache by
# their contents.
string(REGEX REPLACE "([a-z])([A-Z])" "\\1 \\2" NAME_SPACED "${NAME}")
configure_file(${SRC}/manifest.webmanifest.in ${OUT}/manifest.webmanifest @ONLY)
set(files ninelives.html ninelives.js ninelives.wasm ninelives.data ninelives.worker.js
          manifest.webmanifest icons/icon-192.png icons/icon-512.png)
set(hashes "${VERSION}")
set(list "")
foreach(f ${files})
  if(EXISTS ${OUT}/${f})
    file(SHA256 ${OUT}/${f} h)
    string(APPEND hashes ${h})
    if(list)
      string(APPEND list ", ")
    endif()
    string(APPEND list "\"./${f}\"")
  endif()
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 BUILD)
set(FILES "${list}")
configure_file(${SRC}/sw.js.in ${OUT}/sw.js @ONLY)
