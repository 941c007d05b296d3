# -DPOPOLO_SANITIZE=ON: the whole build with AddressSanitizer (leaks included)
# and UndefinedBehaviorSanitizer (float casts too); any report fails the run.
option(POPOLO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(POPOLO_SANITIZE)
  set(popolo_sanitizers -fsanitize=address,undefined,float-cast-overflow)
  add_compile_options(${popolo_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(${popolo_sanitizers})
endif()

# -DPOPOLO_FUZZ=ON (clang): every library instrumented for libFuzzer, with the
# same sanitizers; the fuzz targets in fuzz/ link the fuzzer's main.
option(POPOLO_FUZZ "Build the libFuzzer targets (clang)" OFF)
if(POPOLO_FUZZ)
  set(popolo_fuzz_flags -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow)
  add_compile_options(${popolo_fuzz_flags} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
