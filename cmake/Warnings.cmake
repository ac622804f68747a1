add_library(veltrane_options INTERFACE)
target_compile_options(veltrane_options INTERFACE -Wall -Wextra -Wpedantic)
if(VELTRANE_WERROR)
  target_compile_options(veltrane_options INTERFACE -Werror)
endif()
if(VELTRANE_SANITIZE)
  set(veltrane_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # Line tables are all a sanitizer's report needs, and a third cheaper to build than full debug information.
  target_compile_options(veltrane_options INTERFACE ${veltrane_sanitizers} -O1 -g1)
  target_link_options(veltrane_options INTERFACE ${veltrane_sanitizers})
endif()
if(VELTRANE_FUZZ)
  # Library code carries coverage instrumentation; only the fuzz targets link the fuzzer's main.
  # clang 14 cannot build the routines' coroutine frames with the function-type check
  # ("Cannot represent a difference across sections"), so that one check is left out.
  set(veltrane_fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  target_compile_options(veltrane_options INTERFACE ${veltrane_fuzz_flags})
  target_link_options(veltrane_options INTERFACE -fsanitize=address,undefined)
endif()
