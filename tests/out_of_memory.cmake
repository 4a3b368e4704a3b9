# Out of memory, both programs say so in one line and exit with status 2 rather than abort: a
# network file within the size limit whose ten million values the parser cannot hold in 250 MB of
# address space. Not under the sanitizers, which need far more address space than that to run.
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
  set(velquon_many_values
      "f=$(mktemp) && { printf 'format = 1\\nv = ['; yes 1, | head -n 5000000 | tr -d '\\n'; printf '1]\\n'; } > \"$f\" && ulimit -v 250000")
  if(TARGET velquon-route)
    add_test(NAME cli.out_of_memory
             COMMAND sh -c "${velquon_many_values} && \"$0\" --network \"$f\" --stations 2>&1; echo \"exit status $?\"; rm \"$f\""
                     $<TARGET_FILE:velquon-route>)
    set_tests_properties(cli.out_of_memory PROPERTIES
      PASS_REGULAR_EXPRESSION "^velquon-route: not enough memory to read the input and answer\nexit status 2\n$"
      TIMEOUT 60)
  endif()
  if(TARGET velquon)
    add_test(NAME window.out_of_memory
             COMMAND sh -c "${velquon_many_values} && env -u DISPLAY -u WAYLAND_DISPLAY \"$0\" --network \"$f\" 2>&1; echo \"exit status $?\"; rm \"$f\""
                     $<TARGET_FILE:velquon>)
    set_tests_properties(window.out_of_memory PROPERTIES
      PASS_REGULAR_EXPRESSION "^velquon: [^\n]*: not enough memory to read it\nexit status 2\n$"
      LABELS window TIMEOUT 60)
  endif()
endif()
