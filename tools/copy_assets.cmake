# Copies the asset tree and the fonts of the installed font packages into the
# build's asset folder; only changed files are rewritten.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  configure_file(${SRC}/${f} ${DST}/${f} COPYONLY)
endforeach()
set(fonts
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf
  /usr/share/fonts/truetype/nanum/NanumGothic.ttf
  /usr/share/fonts/truetype/nanum/NanumGothicBold.ttf)
foreach(font ${fonts})
  if(EXISTS ${font})
    get_filename_component(name ${font} NAME)
    configure_file(${font} ${DST}/fonts/${name} COPYONLY)
  else()
    message(WARNING "font missing: ${font} (install fonts-dejavu-core, fonts-droid-fallback and fonts-nanum)")
  endif()
endforeach()
