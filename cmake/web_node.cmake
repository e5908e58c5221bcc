# Programs of the web preset that run under node rather than in a page: the command-line
# program (build/web/zorvane-cli.js) and the unit tests (build/web/tests/zv_tests.js). They see
# the machine's real files (NODERAWFS), its environment and its exit codes, so they run as the
# native programs do: `node build/web/zorvane-cli.js sim --levels 60 --seed 3 --json`.
function(zv_node_program target)
  set_target_properties(${target} PROPERTIES SUFFIX .js)
  # The objects are the page's (-O3); linking at -O1 skips the WebAssembly optimiser's long
  # passes, which a test run does not need and which change no arithmetic.
  target_link_options(${target} PRIVATE
    -O1
    -sENVIRONMENT=node
    -sNODERAWFS=1
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/node_pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/node_pre.js)
endfunction()
