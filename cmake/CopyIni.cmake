# Copies the Ini folder beside the programs. The user's settings live in the
# section [Einstellungen] of Ini/Tolbrek.ini, so a rebuild keeps that section
# of the copy instead of resetting the settings and the recent files.
# Arguments: -DSOURCE=<repo>/Ini -DTARGET=<build>/Ini
set(profile "${TARGET}/Tolbrek.ini")
set(settings "")
if(EXISTS "${profile}")
  file(READ "${profile}" old)
  # The section line itself, not a mention of it in a comment.
  string(FIND "${old}" "\n[Einstellungen]" start)
  if(start GREATER -1)
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${old}" ${start} -1 settings)
    # The section ends where the next one begins.
    string(LENGTH "[Einstellungen]" header)
    string(SUBSTRING "${settings}" ${header} -1 rest)
    string(FIND "${rest}" "\n[" next)
    if(next GREATER -1)
      math(EXPR keep "${header} + ${next} + 1")
      string(SUBSTRING "${settings}" 0 ${keep} settings)
    endif()
  endif()
endif()
file(COPY "${SOURCE}/" DESTINATION "${TARGET}")
if(NOT settings STREQUAL "")
  file(READ "${profile}" fresh)
  string(FIND "${fresh}" "\n[Einstellungen]" shipped)
  if(shipped EQUAL -1)
    file(APPEND "${profile}" "\n${settings}")
  endif()
endif()
