# Fails when a file includes a header of a layer above its own. Run by the
# build before anything is compiled (see the top CMakeLists.txt):
#   cmake -DROOT=<source dir> -DLIST=<layers file> -DSTAMP=<file> -P check_layers.cmake
# The layers file holds one line per layer, lowest first: "name=file;file;...",
# the files relative to ROOT. Headers of the rating core ("ratingcore/...") sit
# between the text layer and the logic.
file(STRINGS "${LIST}" layer_lines)
set(layer_names "")
set(rank 0)
foreach(line IN LISTS layer_lines)
  string(REGEX REPLACE "=.*" "" name "${line}")
  string(REGEX REPLACE "^[^=]*=" "" files "${line}")
  list(APPEND layer_names ${name})
  set(files_${name} ${files})
  foreach(f IN LISTS files)
    set(layer_of_${f} ${name})
    set(rank_of_${f} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 2")
endforeach()

set(problems "")
foreach(name IN LISTS layer_names)
  foreach(f IN LISTS files_${name})
    file(STRINGS "${ROOT}/${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" header "${line}")
      if(header MATCHES "^ratingcore/")
        set(header_rank 1)
        set(header_layer "rating core")
      elseif(DEFINED rank_of_${header})
        set(header_rank ${rank_of_${header}})
        set(header_layer ${layer_of_${header}})
      else()
        continue()
      endif()
      if(header_rank GREATER rank_of_${f})
        string(APPEND problems "\n  ${f} (${name}) includes ${header} (${header_layer})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes across layers (text < rating core < logic < window; "
                      "a file may include only its own layer and those below):${problems}")
endif()
file(TOUCH "${STAMP}")
