# The layering rule of the source tree, checked on every quoted #include (run by ctest as
# "layers": cmake -DZEL_SOURCE_DIR=<tree> -P cmake/check_layers.cmake).
#
# Calls go downward only. Each folder has a rank; a file may include its own folder and folders
# of a lower rank:
#   fileio 0, core 1, host 2, layout 3, geometry 4, formulas 5, paths/flank_chamfer 6,
#   paths/deburr_semitop 7, nc 8, db 9, jobs 10, forms 11, sheets 12, exports 13.
# geometry/ is pure: besides itself it includes core/ only. The public headers (zelcore/) may be
# included from everywhere. fileio/ (the one writer of whole files, below the engine and zelwork
# alike, rank 0) includes itself only. standin/ (the other side of the host interface) includes
# zelcore/ and itself only, cli/ also standin/ and fileio/: never a library internal.
if(NOT ZEL_SOURCE_DIR)
  message(FATAL_ERROR "ZEL_SOURCE_DIR is not set")
endif()

set(layers fileio core host layout geometry formulas paths/flank_chamfer paths/deburr_semitop nc db jobs forms sheets exports)

# The layer a path inside the tree belongs to ("" for none).
function(layer_of path out)
  set(result "")
  foreach(layer ${layers})
    string(LENGTH "${layer}/" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(head STREQUAL "${layer}/")
      set(result "${layer}")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(rank_of layer out)
  list(FIND layers "${layer}" index)
  set(${out} ${index} PARENT_SCOPE)
endfunction()

set(violations "")
set(checked 0)
file(GLOB_RECURSE files RELATIVE "${ZEL_SOURCE_DIR}"
     "${ZEL_SOURCE_DIR}/fileio/*" "${ZEL_SOURCE_DIR}/core/*" "${ZEL_SOURCE_DIR}/host/*" "${ZEL_SOURCE_DIR}/layout/*"
     "${ZEL_SOURCE_DIR}/geometry/*" "${ZEL_SOURCE_DIR}/formulas/*" "${ZEL_SOURCE_DIR}/paths/*"
     "${ZEL_SOURCE_DIR}/nc/*" "${ZEL_SOURCE_DIR}/db/*" "${ZEL_SOURCE_DIR}/jobs/*" "${ZEL_SOURCE_DIR}/forms/*"
     "${ZEL_SOURCE_DIR}/sheets/*" "${ZEL_SOURCE_DIR}/exports/*" "${ZEL_SOURCE_DIR}/standin/*"
     "${ZEL_SOURCE_DIR}/cli/*")
foreach(file ${files})
  if(NOT file MATCHES "\\.(c|cc|cpp|h|hpp)$")
    continue()
  endif()
  file(STRINGS "${ZEL_SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  string(REGEX MATCH "^(standin|cli)/" outside "${file}")
  layer_of("${file}" own)
  rank_of("${own}" ownRank)
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" target "${line}")
    math(EXPR checked "${checked} + 1")
    if(target MATCHES "^zelcore/")
      continue()
    endif()
    if(outside)
      if(NOT target MATCHES "^${outside}" AND NOT (outside STREQUAL "cli/" AND target MATCHES "^(standin|fileio)/"))
        list(APPEND violations "${file}: includes ${target} (the host side sees zelcore/ and itself only; cli/ also standin/ and fileio/)")
      endif()
      continue()
    endif()
    layer_of("${target}" other)
    if(other STREQUAL "")
      list(APPEND violations "${file}: includes ${target}, which belongs to no layer")
      continue()
    endif()
    if(own STREQUAL "fileio" AND NOT other STREQUAL "fileio")
      list(APPEND violations "${file}: includes ${target} (fileio/ includes itself only)")
      continue()
    endif()
    if(own STREQUAL "geometry" AND NOT other MATCHES "^(core|geometry)$")
      list(APPEND violations "${file}: includes ${target} (geometry/ includes core/ only)")
      continue()
    endif()
    rank_of("${other}" otherRank)
    if(otherRank GREATER ownRank)
      list(APPEND violations "${file}: includes ${target} (${own} may not include the higher layer ${other})")
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "layering violations:\n  ${text}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "no include was checked under ${ZEL_SOURCE_DIR}")
endif()
message(STATUS "layers: ${checked} includes checked")
