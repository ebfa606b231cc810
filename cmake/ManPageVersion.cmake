# SPDX-License-Identifier: MIT
# Writes a manual page with the version in its .TH line, where the source names the source as
# "kalviron" alone: cmake -DSOURCE=page.1 -DOUTPUT=out.1 -DVERSION=X.Y -P ManPageVersion.cmake
file(READ ${SOURCE} text)
set(th_line "(\n\\.TH [^\n]*) \"kalviron\" ")
if(NOT text MATCHES "${th_line}")
  message(FATAL_ERROR "${SOURCE}: its .TH line names no source \"kalviron\"")
endif()
string(REGEX REPLACE "${th_line}" "\\1 \"kalviron ${VERSION}\" " text "${text}")
file(WRITE ${OUTPUT} "${text}")
