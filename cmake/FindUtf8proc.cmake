# SPDX-License-Identifier: MIT
# Finds libutf8proc, which ships no CMake package of its own: Utf8proc::Utf8proc, with
# Utf8proc_FOUND, Utf8proc_INCLUDE_DIR and Utf8proc_LIBRARY. Utf8proc_USE_STATIC_LIBS takes its
# archive (a static program) instead of the shared library.
find_path(Utf8proc_INCLUDE_DIR utf8proc.h)
if(Utf8proc_USE_STATIC_LIBS)
  find_library(Utf8proc_LIBRARY NAMES libutf8proc.a)
else()
  find_library(Utf8proc_LIBRARY NAMES utf8proc)
endif()
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Utf8proc REQUIRED_VARS Utf8proc_LIBRARY Utf8proc_INCLUDE_DIR)
mark_as_advanced(Utf8proc_INCLUDE_DIR Utf8proc_LIBRARY)
if(Utf8proc_FOUND AND NOT TARGET Utf8proc::Utf8proc)
  add_library(Utf8proc::Utf8proc UNKNOWN IMPORTED)
  set_target_properties(Utf8proc::Utf8proc PROPERTIES IMPORTED_LOCATION "${Utf8proc_LIBRARY}"
                        INTERFACE_INCLUDE_DIRECTORIES "${Utf8proc_INCLUDE_DIR}")
  if(Utf8proc_USE_STATIC_LIBS)
    set_target_properties(Utf8proc::Utf8proc PROPERTIES INTERFACE_COMPILE_DEFINITIONS UTF8PROC_STATIC)
  endif()
endif()
