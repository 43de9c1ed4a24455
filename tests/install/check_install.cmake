# Installs the build into a scratch DESTDIR with the prefix /usr and checks the result: the programs,
# the desktop entry that opens a file with the program, its icon, and file types the desktop's MIME
# database accepts, matched by the extensions .vialtra and .sem.
# cmake -DBUILD_DIR=... -DDESTDIR=... -P check_install.cmake
file(REMOVE_RECURSE "${DESTDIR}")
set(ENV{DESTDIR} "${DESTDIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()
set(root "${DESTDIR}/usr")

foreach(file bin/vialtra bin/vialtra-cli share/applications/vialtra.desktop share/mime/packages/vialtra.xml
             share/icons/hicolor/scalable/apps/vialtra.svg)
  if(NOT EXISTS "${root}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# Staged for a package: the system's caches are the package's to update.
if(EXISTS "${root}/share/mime/mime.cache")
  message(FATAL_ERROR "a DESTDIR install updated the MIME cache")
endif()

# The installed runner runs.
execute_process(COMMAND "${root}/bin/vialtra-cli" autostrada RESULT_VARIABLE status OUTPUT_VARIABLE report)
string(FIND "${report}" "Livello di servizio" found)
if(NOT status EQUAL 0 OR found EQUAL -1)
  message(FATAL_ERROR "the installed vialtra-cli failed (${status}):\n${report}")
endif()

# The entry opens the file it is given, shows the installed icon, and declares the installed types.
file(STRINGS "${root}/share/applications/vialtra.desktop" entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=vialtra %f" "Icon=vialtra"
             "MimeType=application/x-vialtra-study;application/x-vialtra-intersection;")
  list(FIND entry "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
  endif()
endforeach()
file(READ "${root}/share/icons/hicolor/scalable/apps/vialtra.svg" icon)
string(FIND "${icon}" "<svg" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the icon is not an SVG picture")
endif()

# The desktop's own tool reads the types: each extension maps to its type.
find_program(update_mime update-mime-database)
if(NOT update_mime)
  message(STATUS "update-mime-database is not installed: the MIME file was not read by it")
  return()
endif()
set(ENV{XDG_DATA_DIRS} "${root}/share")  # else it notes that applications would not look there
execute_process(COMMAND "${update_mime}" "${root}/share/mime" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "update-mime-database refused or warned about the MIME file (${status}): ${errors}")
endif()
file(STRINGS "${root}/share/mime/globs2" globs)
foreach(glob "application/x-vialtra-study:*.vialtra" "application/x-vialtra-intersection:*.sem")
  # globs2 lines: WEIGHT:TYPE:PATTERN
  set(matched FALSE)
  foreach(line IN LISTS globs)
    string(REGEX REPLACE "^[0-9]+:" "" type_and_pattern "${line}")
    if(type_and_pattern STREQUAL glob)
      set(matched TRUE)
    endif()
  endforeach()
  if(NOT matched)
    message(FATAL_ERROR "the MIME database does not map ${glob}:\n${globs}")
  endif()
endforeach()
message(STATUS "installed into ${DESTDIR}: programs, desktop entry, icon and file types")
